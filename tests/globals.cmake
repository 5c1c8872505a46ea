# Global and realtime parameters: the block's fields, the two pages, the transfers.
vt7q_core_test(test_globals_fields ${CMAKE_CURRENT_SOURCE_DIR}/globals_fields_test.cpp)
vt7q_gui_test(test_globals_pages ${CMAKE_CURRENT_SOURCE_DIR}/globals_pages_test.cpp)
if(TARGET test_globals_pages)
  target_link_libraries(test_globals_pages PRIVATE simdevice)
endif()
