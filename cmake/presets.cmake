# The preset file: built from presets/*.txt into the working folder, and the
# chunk files the tests and the fuzz seeds use.
add_executable(mkpreset ${PROJECT_SOURCE_DIR}/tools/mkpreset.cpp)

file(GLOB VT7Q_PRESET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/presets/*.txt)
list(SORT VT7Q_PRESET_SOURCES)
set(VT7Q_PRESET_FILE ${CMAKE_BINARY_DIR}/qnflib.xvt)
add_custom_command(OUTPUT ${VT7Q_PRESET_FILE}
  COMMAND mkpreset -o ${VT7Q_PRESET_FILE} ${VT7Q_PRESET_SOURCES}
  DEPENDS mkpreset ${VT7Q_PRESET_SOURCES}
  COMMENT "Building the preset file qnflib.xvt")
add_custom_target(preset_file ALL DEPENDS ${VT7Q_PRESET_FILE})

set(VT7Q_PRESET_FIXTURES ${CMAKE_BINARY_DIR}/preset_fixtures)
set(VT7Q_PRESET_FIXTURE_NAMES example limits noname bigname many)
set(fixture_files)
foreach(n ${VT7Q_PRESET_FIXTURE_NAMES})
  list(APPEND fixture_files ${VT7Q_PRESET_FIXTURES}/${n}.xvt)
endforeach()
add_custom_command(OUTPUT ${fixture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VT7Q_PRESET_FIXTURES}
  COMMAND mkpreset --fixtures ${VT7Q_PRESET_FIXTURES}
  DEPENDS mkpreset
  COMMENT "Building the preset test fixtures")
add_custom_target(preset_fixtures ALL DEPENDS ${fixture_files})

# Seeds for the chunk reader's fuzz target: the small fixtures.
if(VT7Q_FUZZ)
  set(seeds ${CMAKE_BINARY_DIR}/seeds/fuzz_riff)
  add_custom_target(preset_fuzz_seeds ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
    COMMAND ${CMAKE_COMMAND} -E copy ${VT7Q_PRESET_FIXTURES}/example.xvt ${VT7Q_PRESET_FIXTURES}/limits.xvt
            ${VT7Q_PRESET_FIXTURES}/noname.xvt ${VT7Q_PRESET_FIXTURES}/bigname.xvt ${seeds}
    DEPENDS preset_fixtures)
endif()
