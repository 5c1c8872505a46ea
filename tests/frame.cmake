# The editor shell's transfer frame, command gating and panel sizes.
vt7q_core_test(test_frame_core ${CMAKE_CURRENT_SOURCE_DIR}/frame_core_test.cpp)
vt7q_gui_test(test_frame_sizes ${CMAKE_CURRENT_SOURCE_DIR}/frame_sizes_test.cpp)
vt7q_gui_test(test_frame ${CMAKE_CURRENT_SOURCE_DIR}/frame_test.cpp)
if(TARGET test_frame)
  target_link_libraries(test_frame PRIVATE simdevice)
endif()
