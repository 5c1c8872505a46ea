vt7q_gui_test(test_transfer ${CMAKE_CURRENT_SOURCE_DIR}/transfer_test.cpp)
if(TARGET test_transfer)
  target_link_libraries(test_transfer PRIVATE simdevice)
endif()
