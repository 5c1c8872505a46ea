vt7q_gui_test(test_transfer ${CMAKE_CURRENT_SOURCE_DIR}/transfer_test.cpp)
if(TARGET test_transfer)
  target_link_libraries(test_transfer PRIVATE simdevice)
endif()
# The busy state of every device operation, looked at while it runs.
vt7q_gui_test(test_transfer_busy ${CMAKE_CURRENT_SOURCE_DIR}/transfer_busy_test.cpp
              ${CMAKE_CURRENT_SOURCE_DIR}/controls_support.cpp)
if(TARGET test_transfer_busy)
  target_link_libraries(test_transfer_busy PRIVATE simdevice)
endif()
