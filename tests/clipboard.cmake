# Copy, paste and clear; the standard template table; the preset and template row.
vt7q_core_test(test_clipboard_ops ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_ops_test.cpp)
vt7q_core_test(test_std_templates ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_templates_test.cpp)
vt7q_gui_test(test_clipboard_row ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_row_test.cpp)
if(TARGET test_clipboard_row)
  target_compile_definitions(test_clipboard_row PRIVATE PRESET_FIXTURES="${VT7Q_PRESET_FIXTURES}")
  add_dependencies(test_clipboard_row preset_file preset_fixtures)
endif()
vt7q_gui_test(test_clipboard_commands ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_commands_test.cpp)
if(TARGET test_clipboard_commands)
  target_link_libraries(test_clipboard_commands PRIVATE simdevice)
endif()
# Uses the preset file that start-up loads from the working folder.
vt7q_gui_test(test_clipboard_shows ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_shows_test.cpp
              ${CMAKE_CURRENT_SOURCE_DIR}/controls_support.cpp)
if(TARGET test_clipboard_shows)
  target_link_libraries(test_clipboard_shows PRIVATE simdevice)
  add_dependencies(test_clipboard_shows preset_file)
endif()
