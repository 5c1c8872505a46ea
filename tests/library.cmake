vt7q_core_test(test_library
  ${CMAKE_CURRENT_SOURCE_DIR}/library_file_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/library_write_test.cpp)
vt7q_gui_test(test_library_gui ${CMAKE_CURRENT_SOURCE_DIR}/library_gui_test.cpp)
