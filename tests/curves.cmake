# The user-curve editor: its text form, check and generator, the chart layer and the dialog.
vt7q_core_test(test_curves_text ${CMAKE_CURRENT_SOURCE_DIR}/curves_text_test.cpp)
vt7q_gui_test(test_curves_plot ${CMAKE_CURRENT_SOURCE_DIR}/curves_plot_test.cpp)
vt7q_gui_test(test_curves_editor ${CMAKE_CURRENT_SOURCE_DIR}/curves_editor_test.cpp)
if(TARGET test_curves_editor)
  target_link_libraries(test_curves_editor PRIVATE simdevice)
endif()
