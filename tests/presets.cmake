vt7q_core_test(test_presets
  ${CMAKE_CURRENT_SOURCE_DIR}/presets_walker_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/presets_reader_test.cpp)
target_compile_definitions(test_presets PRIVATE
  PRESET_FIXTURES="${VT7Q_PRESET_FIXTURES}" PRESET_FILE="${VT7Q_PRESET_FILE}")
add_dependencies(test_presets preset_file preset_fixtures)
