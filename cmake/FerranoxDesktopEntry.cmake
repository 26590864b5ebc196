# Run when installing: writes the desktop entry whose Exec line names the
# installed mapstudio (CMAKE_INSTALL_PREFIX is the install's prefix here) and
# installs it. Each install makes its own copy, so that installs to other
# prefixes may run at the same time.
set(_exec "${CMAKE_INSTALL_PREFIX}/${FERRANOX_BINDIR}/mapstudio")
if(_exec MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "The program's path ${_exec} cannot be written in a desktop entry")
endif()
# Quoted by the desktop-entry rules where it holds a reserved character.
if(_exec MATCHES "[ \t'><~|&;*?#()]")
  set(_exec "\"${_exec}\"")
endif()
set(FERRANOX_EXEC "${_exec}")
string(MD5 _which "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
get_filename_component(_name "${FERRANOX_DESKTOP_IN}" NAME_WE)
set(_entry "${FERRANOX_DESKTOP_WORK}/${_which}/${_name}.desktop")
configure_file("${FERRANOX_DESKTOP_IN}" "${_entry}" @ONLY)
if(IS_ABSOLUTE "${FERRANOX_APPDIR}")
  set(_dest "${FERRANOX_APPDIR}")
else()
  set(_dest "${CMAKE_INSTALL_PREFIX}/${FERRANOX_APPDIR}")
endif()
file(INSTALL DESTINATION "${_dest}" TYPE FILE FILES "${_entry}")
