vt7q_core_test(test_model ${CMAKE_CURRENT_SOURCE_DIR}/model_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/model_reset_levels_test.cpp)
vt7q_gui_table_test(test_model_resets ${CMAKE_CURRENT_SOURCE_DIR}/model_resets_test.cpp)
