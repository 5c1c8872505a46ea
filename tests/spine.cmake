# Pure tables of the shell: no windows, no display.
vt7q_gui_table_test(test_spine_tables ${CMAKE_CURRENT_SOURCE_DIR}/spine_tables_test.cpp)
vt7q_gui_test(test_spine ${CMAKE_CURRENT_SOURCE_DIR}/spine_test.cpp)
if(TARGET vt7q)
  add_test(NAME test_editor_blackbox COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/run-gui
           ${CMAKE_CURRENT_SOURCE_DIR}/blackbox_editor.sh $<TARGET_FILE:vt7q>
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(test_editor_blackbox PROPERTIES LABELS gui TIMEOUT 120
                       FAIL_REGULAR_EXPRESSION "Gtk-CRITICAL|Gtk-WARNING")
endif()
