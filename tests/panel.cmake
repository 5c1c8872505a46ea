vt7q_gui_test(test_panel ${CMAKE_CURRENT_SOURCE_DIR}/panel_prefs_test.cpp)
if(TARGET test_panel)
  target_link_libraries(test_panel PRIVATE simdevice)
endif()
