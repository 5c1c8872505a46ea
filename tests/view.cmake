# The built-in pictures and the front-panel view.
vt7q_gui_table_test(test_view_logic ${CMAKE_CURRENT_SOURCE_DIR}/view_logic_test.cpp)
vt7q_gui_test(test_view_pictures ${CMAKE_CURRENT_SOURCE_DIR}/view_pictures_test.cpp)
vt7q_gui_test(test_view_widget ${CMAKE_CURRENT_SOURCE_DIR}/view_widget_test.cpp)
vt7q_gui_test(test_view_editor ${CMAKE_CURRENT_SOURCE_DIR}/view_editor_test.cpp)
