vt7q_core_test(test_library
  ${CMAKE_CURRENT_SOURCE_DIR}/library_file_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/library_write_test.cpp)
vt7q_gui_test(test_library_gui ${CMAKE_CURRENT_SOURCE_DIR}/library_gui_test.cpp)
if(TARGET vt7q)
  add_test(NAME test_library_blackbox COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/run-gui
           ${CMAKE_CURRENT_SOURCE_DIR}/blackbox_editor.sh $<TARGET_FILE:vt7q> $<TARGET_FILE:mklibrary>
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(test_library_blackbox PROPERTIES LABELS gui TIMEOUT 120)
endif()
