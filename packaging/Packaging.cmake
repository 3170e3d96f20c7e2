# Installing as a desktop program: install rules, desktop entry, icons,
# AppStream metadata, man page, and the .deb and .tar.gz built by CPack
# (./run package). The version is the project version; the version and the
# desktop id reach the program from the top CMakeLists.txt.
include(GNUInstallDirs)

set(PADWRIGHT_RELEASE_DATE "2026-12-14")
set(PADWRIGHT_HOMEPAGE "https://padwright.example.org/")
set(PADWRIGHT_DEVELOPER "Padwright developers")
set(PADWRIGHT_DEVELOPER_ID "org.example.padwright")
set(PADWRIGHT_CONTACT "${PADWRIGHT_DEVELOPER} <packages@padwright.example.org>")

if(TARGET padwright_ui)
  # Where the installed guide lies, seen from the installed program.
  file(RELATIVE_PATH padwright_guide_from_program "${CMAKE_INSTALL_FULL_BINDIR}"
    "${CMAKE_INSTALL_FULL_DATADIR}/padwright/guide.html")
  target_compile_definitions(padwright_ui PRIVATE PADWRIGHT_GUIDE_FROM_PROGRAM="${padwright_guide_from_program}")
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS padwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET padwright_window)
  # The window library, found by the program from its own place.
  install(TARGETS padwright_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/padwright)
  file(RELATIVE_PATH padwright_window_from_program "${CMAKE_INSTALL_FULL_BINDIR}"
    "${CMAKE_INSTALL_FULL_LIBDIR}/padwright/padwright_window.so")
  target_compile_definitions(padwright PRIVATE PADWRIGHT_WINDOW_FROM_PROGRAM="${padwright_window_from_program}")
endif()
install(FILES docs/guide.html DESTINATION ${CMAKE_INSTALL_DATADIR}/padwright)

# A date (YYYY-MM-DD) as Debian's changelog writes it: "Mon, 14 Dec 2026 12:00:00 +0000".
function(padwright_rfc2822_date out date)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" matched "${date}")
  if(NOT matched)
    message(FATAL_ERROR "release date '${date}' is not YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  math(EXPR month_index "${month} - 1")
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)  # day of week by Sakamoto's method
  list(GET month_offsets ${month_index} month_offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${month_offset} + ${day}) % 7")
  set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekday_names ${weekday} weekday_name)
  list(GET month_names ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
padwright_rfc2822_date(PADWRIGHT_RELEASE_DATE_RFC2822 "${PADWRIGHT_RELEASE_DATE}")

set(CPACK_PACKAGE_NAME padwright)
set(CPACK_PACKAGE_VENDOR "${PADWRIGHT_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${PADWRIGHT_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PADWRIGHT_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "script designer for a game-controller adapter")
set(CPACK_PACKAGE_DESCRIPTION
  "Padwright writes a complete GPC script for a game-controller adapter from one
window of ten pages of settings: the controller type, the button bindings,
which gameplay mods to include, their timings and the adapter's on-screen
menu. The same script can be written from the command line.")
# The .deb's dependencies are read by dpkg-shlibdeps; without it only the
# .tar.gz is made.
find_program(PADWRIGHT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PADWRIGHT_DPKG_SHLIBDEPS)
  set(CPACK_GENERATOR DEB TGZ)
else()
  padwright_leave_out("the .deb package" "dpkg-shlibdeps not found (dpkg-dev); only the .tar.gz is made")
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time; the libraries alone do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

# Man page, Debian changelog and copyright; pages and changelog compressed
# without time stamps so the package is reproducible.
set(padwright_generated "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/padwright.1.in "${padwright_generated}/padwright.1" @ONLY)
configure_file(packaging/changelog.in "${padwright_generated}/changelog.Debian" @ONLY)
set(padwright_made_files)
foreach(file padwright.1 changelog.Debian)
  add_custom_command(OUTPUT "${padwright_generated}/${file}.gz"
    COMMAND gzip -9nkf "${padwright_generated}/${file}"
    DEPENDS "${padwright_generated}/${file}" VERBATIM)
  list(APPEND padwright_made_files "${padwright_generated}/${file}.gz")
endforeach()
install(FILES "${padwright_generated}/padwright.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${padwright_generated}/changelog.Debian.gz" packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET padwright_ui)
  configure_file(packaging/padwright.desktop.in "${padwright_generated}/${PADWRIGHT_APP_ID}.desktop" @ONLY)
  configure_file(packaging/padwright.metainfo.xml.in "${padwright_generated}/${PADWRIGHT_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${padwright_generated}/${PADWRIGHT_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${padwright_generated}/${PADWRIGHT_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon, drawn by the window's own code when the project builds.
  add_executable(padwright_icon_maker packaging/make_icons.cpp)
  target_link_libraries(padwright_icon_maker PRIVATE padwright_ui)
  set(padwright_icons)
  foreach(side 48 128 256)
    list(APPEND padwright_icons "${padwright_generated}/icons/${PADWRIGHT_APP_ID}-${side}.png")
    install(FILES "${padwright_generated}/icons/${PADWRIGHT_APP_ID}-${side}.png"
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
      RENAME ${PADWRIGHT_APP_ID}.png)
  endforeach()
  list(APPEND padwright_icons "${padwright_generated}/icons/${PADWRIGHT_APP_ID}.svg"
    "${padwright_generated}/icons/${PADWRIGHT_APP_ID}.ico")
  install(FILES "${padwright_generated}/icons/${PADWRIGHT_APP_ID}.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  add_custom_command(OUTPUT ${padwright_icons}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
      $<TARGET_FILE:padwright_icon_maker> "${padwright_generated}/icons" "${PADWRIGHT_APP_ID}"
    DEPENDS padwright_icon_maker VERBATIM)
  list(APPEND padwright_made_files ${padwright_icons})
endif()
add_custom_target(padwright_install_files ALL DEPENDS ${padwright_made_files})

include(CPack)
