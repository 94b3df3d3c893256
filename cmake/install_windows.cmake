# Windows: one folder with the two programs, the README, the licence and
# the manual pages as plain text (made with groff or mandoc on the build
# machine, cmake/man_to_text.cmake); `cpack` zips it as vantrix-VERSION-win64.zip.
install(TARGETS zorivan finance RUNTIME DESTINATION .)
install(FILES README.md LICENSE DESTINATION .)

find_program(VANTRIX_GROFF groff)
find_program(VANTRIX_MANDOC mandoc)
set(text_pages)
foreach(page zorivan.6 finance.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  string(REGEX REPLACE "\\..*" "" name ${page})
  set(text ${PROJECT_BINARY_DIR}/man/${name}.txt)
  if(NOT VANTRIX_GROFF AND NOT VANTRIX_MANDOC)
    message(WARNING "neither groff nor mandoc: the Windows zip goes without its manual pages")
    break()
  endif()
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_BINARY_DIR}/man/${page} -DTEXT=${text}
      -DGROFF=${VANTRIX_GROFF} -DMANDOC=${VANTRIX_MANDOC} -P ${CMAKE_CURRENT_LIST_DIR}/man_to_text.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/man/${page} ${CMAKE_CURRENT_LIST_DIR}/man_to_text.cmake
    COMMENT "Manual page ${page} as plain text" VERBATIM)
  list(APPEND text_pages ${text})
endforeach()
if(text_pages)
  add_custom_target(manual_text ALL DEPENDS ${text_pages})
  # Built with the programs, so a build of just them can be packaged.
  add_dependencies(zorivan manual_text)
  add_dependencies(finance manual_text)
  install(FILES ${text_pages} DESTINATION .)
endif()

set(CPACK_PACKAGE_VENDOR "vantrix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
include(CPack)
