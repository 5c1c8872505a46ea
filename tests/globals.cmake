# Global and realtime parameters: the block's fields, the two pages, the transfers.
vt7q_core_test(test_globals_fields ${CMAKE_CURRENT_SOURCE_DIR}/globals_fields_test.cpp)
