# What `cmake --install` puts in place, and the packages CPack makes of it:
# the two programs, their manual pages (with the project's version filled
# in), the README and the licence.
include(GNUInstallDirs)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/install_windows.cmake)
  return()
endif()

install(TARGETS zorivan finance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(page zorivan.6 finance.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_VENDOR "vantrix")
set(CPACK_PACKAGE_CONTACT "vantrix maintainers <vantrix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)

# A .deb where the Debian tools are there; its dependencies (libc, libstdc++,
# ...) are computed from the programs by dpkg-shlibdeps.
find_program(VANTRIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VANTRIX_DPKG_SHLIBDEPS)
  list(APPEND CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "zorivan is a one-player patience on a three-by-three tableau; finance\noffers twelve finance worksheets. Both run full-screen in an 80x24\nUTF-8 terminal.")
endif()
include(CPack)
