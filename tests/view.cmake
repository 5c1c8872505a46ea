# The built-in pictures and the front-panel view.
vt7q_gui_test(test_view_pictures ${CMAKE_CURRENT_SOURCE_DIR}/view_pictures_test.cpp)
