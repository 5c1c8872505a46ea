# The built-in pictures: tools/gen_pictures draws them as XPM files into
# build/generated/pictures, which src/vt7q_config_ui_bitmaps.cpp compiles in.
if(TARGET vt7q_gui)
  add_executable(gen_pictures ${PROJECT_SOURCE_DIR}/tools/gen_pictures.cpp)
  target_include_directories(gen_pictures PRIVATE ${PROJECT_SOURCE_DIR}/resources)

  set(VT7Q_PICTURE_DIR ${CMAKE_BINARY_DIR}/generated/pictures)
  set(VT7Q_PICTURE_NAMES new open save print help copy paste clear import export
      design_front_cs_v10 design_front_cs_v11 led_yellow warning_ico)
  foreach(kind button crossfader_left crossfader_right encoder footswitch infrared joystick_button
          joystick_x joystick_y knob lfo slider ribbon)
    list(APPEND VT7Q_PICTURE_NAMES ${kind}_green ${kind}_red)
  endforeach()
  set(VT7Q_PICTURE_FILES "")
  foreach(name ${VT7Q_PICTURE_NAMES})
    list(APPEND VT7Q_PICTURE_FILES ${VT7Q_PICTURE_DIR}/${name}.xpm)
  endforeach()

  add_custom_command(
    OUTPUT ${VT7Q_PICTURE_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VT7Q_PICTURE_DIR}
    COMMAND gen_pictures ${VT7Q_PICTURE_DIR}
    DEPENDS gen_pictures
    COMMENT "Drawing the built-in pictures"
    VERBATIM)
  add_custom_target(vt7q_pictures DEPENDS ${VT7Q_PICTURE_FILES})
  add_dependencies(vt7q_gui vt7q_pictures)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/vt7q_config_ui_bitmaps.cpp
                              PROPERTIES OBJECT_DEPENDS "${VT7Q_PICTURE_FILES}")
endif()
