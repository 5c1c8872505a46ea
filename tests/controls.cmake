vt7q_gui_test(test_controls ${CMAKE_CURRENT_SOURCE_DIR}/controls_support.cpp ${CMAKE_CURRENT_SOURCE_DIR}/controls_transfer_test.cpp
              ${CMAKE_CURRENT_SOURCE_DIR}/controls_warning_test.cpp)
if(TARGET test_controls)
  target_link_libraries(test_controls PRIVATE simdevice)
endif()
vt7q_gui_test(test_controls_bounds ${CMAKE_CURRENT_SOURCE_DIR}/controls_support.cpp
              ${CMAKE_CURRENT_SOURCE_DIR}/controls_bounds_test.cpp)
if(TARGET test_controls_bounds)
  target_link_libraries(test_controls_bounds PRIVATE simdevice)
endif()
