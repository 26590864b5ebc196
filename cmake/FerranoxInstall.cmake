# Installing the programs: `cmake --install <build> [--prefix <folder>]`
# (DESTDIR honoured), and the Debian package: `cpack -G DEB` in the build
# folder. Installed tree:
#   bin/                    mapstudio, updater, update-sign
#   lib/ferranox/           the tree's shared libraries (found through the run path)
#   share/ferranox/         the system folder (found from the program's place)
#   share/applications/     the desktop entry; share/mime/packages/: the ".xmap" type
#   share/icons/hicolor/    the program's icon
include(GNUInstallDirs)

set(FERRANOX_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/ferranox)
set(FERRANOX_DESKTOP_NAME ferranox-mapstudio)

# Every target of a folder and the folders below it.
function(ferranox_collect_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    ferranox_collect_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# The programs, by name, where this tree has them.
set(_programs)
foreach(_p mapstudio updater update-sign)
  if(TARGET ${_p})
    list(APPEND _programs ${_p})
  endif()
endforeach()
# The shared libraries the programs load: every shared library of the tree
# (whichever folder adds it) but those made for tests.
ferranox_collect_targets(${CMAKE_SOURCE_DIR} _all_targets)
set(_shared)
foreach(_t IN LISTS _all_targets)
  get_target_property(_type ${_t} TYPE)
  if(_type STREQUAL "SHARED_LIBRARY" AND NOT _t MATCHES "test")
    list(APPEND _shared ${_t})
  endif()
endforeach()

if(_programs)
  set_target_properties(${_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../${FERRANOX_INSTALL_LIBDIR}")
  install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(_shared)
  set_target_properties(${_shared} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${_shared} LIBRARY DESTINATION ${FERRANOX_INSTALL_LIBDIR})
endif()

# The system folder as the build tree has it, without what programs run from
# the build tree wrote there (the cipher's key, half-written files).
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/ferranox DESTINATION ${CMAKE_INSTALL_DATADIR}
  PATTERN "*.key" EXCLUDE
  PATTERN "*.part-*" EXCLUDE
  PATTERN "log" EXCLUDE)

# The desktop entry names the installed program by its full path, taken when
# installing (so --prefix and the package's prefix are honoured).
install(CODE "
  set(FERRANOX_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/packaging/${FERRANOX_DESKTOP_NAME}.desktop.in\")
  set(FERRANOX_DESKTOP_WORK \"${CMAKE_BINARY_DIR}/packaging\")
  set(FERRANOX_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(FERRANOX_APPDIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/FerranoxDesktopEntry.cmake\")")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${FERRANOX_DESKTOP_NAME}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/facetpack/icons/kelmap.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${FERRANOX_DESKTOP_NAME}.png)

# The Debian package: its dependencies are found from the installed programs
# and libraries (dpkg-shlibdeps), plus what they load by name at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferranox-deskhall)
set(CPACK_PACKAGE_VENDOR "Ferranox")
set(CPACK_PACKAGE_CONTACT "Ferranox Deskhall maintainers <deskhall@ferranox.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Network maps and device configurations for network engineers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, shared-mime-info, desktop-file-utils")
include(CPack)

# The installed program: installed into a temporary DESTDIR, started there.
if(TARGET mapstudio)
  add_test(NAME install_tree
    COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/tests/install-check.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install_tree PROPERTIES LABELS install TIMEOUT 180)
  add_test(NAME debian_package COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/tests/package-check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(debian_package PROPERTIES LABELS install TIMEOUT 300)
endif()
