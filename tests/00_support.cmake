# Test support shared by every area; sorted first so later tests can link it.
# pm_stub: the PortMidi stand-in, linked into test binaries only (the editor
# links the real library). simdevice: the simulated device behind it.
add_library(pm_stub STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/pm_stub/pm_stub.cpp)
target_include_directories(pm_stub PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support/pm_stub ${CMAKE_CURRENT_SOURCE_DIR}/support)

add_library(simdevice STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/simdevice/simdevice.cpp)
target_include_directories(simdevice PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support/simdevice)
# The core before the stand-in, so that the port layer's calls resolve to it.
target_link_libraries(simdevice PUBLIC vt7q_core pm_stub)
