# The bare toolkit frame the start-up benchmark compares the editor with.
if(TARGET vt7q_gui)
  add_executable(bench_bare_frame ${PROJECT_SOURCE_DIR}/bench/bare_frame.cpp)
  target_link_libraries(bench_bare_frame PRIVATE wx_gui)
  set_target_properties(bench_bare_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
