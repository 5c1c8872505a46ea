# The help book: a zip archive of the help project, built into the working folder.
if(TARGET vt7q_gui)
  set(HELP_FILES vt7q.hhp vt7q.hhc vt7q.hhk index.html frontpanel.html pages.html transfers.html libraries.html)
  set(HELP_DEPS)
  foreach(f ${HELP_FILES})
    list(APPEND HELP_DEPS ${PROJECT_SOURCE_DIR}/help/${f})
  endforeach()
  set(HELP_BOOK ${CMAKE_BINARY_DIR}/vt7q_cfg_soft_hlp_v16.htb)
  add_custom_command(OUTPUT ${HELP_BOOK}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${HELP_BOOK} --format=zip ${HELP_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/help
    DEPENDS ${HELP_DEPS}
    COMMENT "Help book")
  add_custom_target(help_book ALL DEPENDS ${HELP_BOOK})
endif()
