# Library files of a sample set: the black-box test's library and the reader's fuzz seeds.
add_executable(mklibrary ${PROJECT_SOURCE_DIR}/tools/mklibrary.cpp)
target_include_directories(mklibrary PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(mklibrary PRIVATE vt7q_core)

if(TARGET vt7q_gui)
  add_executable(bench_library ${PROJECT_SOURCE_DIR}/bench/library_bench.cpp)
  target_include_directories(bench_library PRIVATE ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(bench_library PRIVATE vt7q_core)
  set_target_properties(bench_library PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# One whole file per layout, so the fuzzer's length limit covers a file.
if(VT7Q_FUZZ)
  set(seeds ${CMAKE_BINARY_DIR}/seeds/fuzz_library_file)
  add_custom_target(library_fuzz_seeds ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
    COMMAND mklibrary --layouts ${seeds}
    DEPENDS mklibrary)
endif()
