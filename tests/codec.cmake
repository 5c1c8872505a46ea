vt7q_core_test(test_codec
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_checks_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_sysex_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_roundtrip_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_firmware_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/codec_params_test.cpp)
