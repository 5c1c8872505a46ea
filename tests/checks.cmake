# Parameter checks: the message texts and tempo check, and the panel's checks.
vt7q_core_test(test_checks_messages ${CMAKE_CURRENT_SOURCE_DIR}/checks_messages_test.cpp)
vt7q_gui_test(test_checks_panel ${CMAKE_CURRENT_SOURCE_DIR}/checks_panel_test.cpp)
