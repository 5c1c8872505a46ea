# Copy, paste and clear; the standard template table; the preset and template row.
vt7q_core_test(test_clipboard_ops ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_ops_test.cpp)
vt7q_core_test(test_std_templates ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_templates_test.cpp)
