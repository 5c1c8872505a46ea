# The transfer benchmark: the editor's library against the simulated device.
if(TARGET vt7q_gui)
  add_executable(bench_transfer ${PROJECT_SOURCE_DIR}/bench/transfer.cpp)
  target_link_libraries(bench_transfer PRIVATE vt7q_gui simdevice)
  set_target_properties(bench_transfer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
