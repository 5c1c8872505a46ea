# The MIDI port layer, the PortMidi stand-in and the simulated device.
vt7q_core_test(test_ports
  ${CMAKE_CURRENT_SOURCE_DIR}/ports_midi_ios_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ports_stub_test.cpp)
target_link_libraries(test_ports PRIVATE pm_stub)

vt7q_core_test(test_simdevice ${CMAKE_CURRENT_SOURCE_DIR}/simdevice_protocol_test.cpp)
target_link_libraries(test_simdevice PRIVATE simdevice)
