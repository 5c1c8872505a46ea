# The refresh benchmark: the editor against the PortMidi stand-in (tests/00_support.cmake).
if(TARGET vt7q_gui)
  add_executable(bench_refresh ${PROJECT_SOURCE_DIR}/bench/refresh_main.cpp)
  target_link_libraries(bench_refresh PRIVATE vt7q_gui pm_stub)
  set_target_properties(bench_refresh PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
