vt7q_core_test(test_presets ${CMAKE_CURRENT_SOURCE_DIR}/presets_walker_test.cpp)
