# The user-curve editor: its text form, check and generator, the chart layer and the dialog.
vt7q_core_test(test_curves_text ${CMAKE_CURRENT_SOURCE_DIR}/curves_text_test.cpp)
