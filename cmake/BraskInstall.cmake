# How the programs install (cmake --install, DESTDIR too) and package
# (cpack -G DEB). The four programs keep the layout of the build's out/
# folder in <prefix>/lib/brask, since Brask_6 finds bin/quillet, Tidrow and
# Brennik.vlk beside itself and the programs their sound module
# brask_sound.so in that folder; <prefix>/bin holds links that start them. The
# programs read the running executable's real folder, so a link finds it.
# Nothing is written into these folders: what the programs write goes to the
# data folder.
include(GNUInstallDirs)

set(BRASK_INSTALL_PROGRAMDIR lib/brask)
set(BRASK_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS Brask_6 Tidrow RUNTIME DESTINATION ${BRASK_INSTALL_PROGRAMDIR})
install(TARGETS quillet RUNTIME DESTINATION ${BRASK_INSTALL_PROGRAMDIR}/bin)
install(TARGETS Brennik brask_sound LIBRARY DESTINATION ${BRASK_INSTALL_PROGRAMDIR})

# The commands: relative links, so the tree can move (DESTDIR, a package).
set(brask_links ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${brask_links})
file(RELATIVE_PATH brask_to_programs /${CMAKE_INSTALL_BINDIR} /${BRASK_INSTALL_PROGRAMDIR})
set(brask_commands)
foreach(link IN ITEMS "Brask_6=Brask_6" "quillet=bin/quillet" "tidrow=Tidrow")
  string(REPLACE "=" ";" link ${link})
  list(GET link 0 command)
  list(GET link 1 program)
  file(CREATE_LINK ${brask_to_programs}/${program} ${brask_links}/${command} SYMBOLIC)
  list(APPEND brask_commands ${brask_links}/${command})
endforeach()
install(FILES ${brask_commands} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${BRASK_PACKAGING_DIR}/brask_6.desktop ${BRASK_PACKAGING_DIR}/quillet.desktop
              ${BRASK_PACKAGING_DIR}/tidrow.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRASK_PACKAGING_DIR}/brask.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${BRASK_PACKAGING_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brask)

# The man pages, compressed as Debian keeps them.
set(brask_manpages)
foreach(page IN ITEMS Brask_6 quillet tidrow)
  set(text ${CMAKE_BINARY_DIR}/man/${page}.1)
  configure_file(${BRASK_PACKAGING_DIR}/man/${page}.1.in ${text} @ONLY)
  add_custom_command(OUTPUT ${text}.gz
    COMMAND gzip -9 -n -f -k ${text}
    DEPENDS ${text}
    VERBATIM)
  list(APPEND brask_manpages ${text}.gz)
endforeach()
add_custom_target(brask_manpages ALL DEPENDS ${brask_manpages})
install(FILES ${brask_manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What tools/run.sh builds: the programs and what installs with them, none of
# the tests and benchmarks.
add_custom_target(brask_programs)
add_dependencies(brask_programs Brask_6 Tidrow quillet Brennik brask_sound brask_manpages)

# The generator of the icons in packaging/icons/, built so it keeps
# compiling; run by hand when a picture changes:
#   build/tools/brask_makeicons resources packaging/icons
add_executable(brask_makeicons ${BRASK_PACKAGING_DIR}/makeicons.cpp)
target_link_libraries(brask_makeicons PRIVATE Qt6::Gui)
set_target_properties(brask_makeicons PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The Debian package: cpack -G DEB in a Release tree. Its dependencies are
# read from the programs' libraries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brask)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brask developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map-making tools for the Tessaril games")
# The control file keeps the description's lines as they are here.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Brask_6 opens, checks and edits level-editor projects (.ktv): AIs, objects,\n"
  "mission events, scripts, terrain, waypoint lists and briefing, and exports\n"
  "to the older mission editor. Quillet edits ZRC mission scripts, Tidrow\n"
  "copies, moves and deletes maps with all their files, and Brennik.vlk is\n"
  "the level editor's Object Population plug-in.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
