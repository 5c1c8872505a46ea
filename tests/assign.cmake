vt7q_core_test(test_assign_fields ${CMAKE_CURRENT_SOURCE_DIR}/assign_fields_test.cpp)
vt7q_gui_test(test_assign_pages ${CMAKE_CURRENT_SOURCE_DIR}/assign_pages_test.cpp)
