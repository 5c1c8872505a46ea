vt7q_core_test(test_textfiles
  ${CMAKE_CURRENT_SOURCE_DIR}/textfiles_import_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/textfiles_export_test.cpp)
vt7q_gui_test(test_textfiles_gui ${CMAKE_CURRENT_SOURCE_DIR}/textfiles_gui_test.cpp)
