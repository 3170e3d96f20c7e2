# The Windows build (cross-compiled with mingw-w64; scripts/windows.sh): the
# icon and version resource, and the folder a player gets (the installer and
# the zip are made from it): padwright.exe, the window library, Qt's
# libraries and plugins, the C++ runtime's libraries and the guide.
set(PADWRIGHT_DEVELOPER "Padwright developers")
# The icon is drawn by the window's code, which runs on the build machine: the
# Linux build writes it (packaging/icons/*.ico there).
set(PADWRIGHT_WINDOWS_ICON "" CACHE FILEPATH "The program's .ico, from the Linux build")
if(NOT PADWRIGHT_WINDOWS_ICON)
  message(FATAL_ERROR "PADWRIGHT_WINDOWS_ICON names no icon (scripts/windows.sh gives the Linux build's)")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/padwright.rc.in ${CMAKE_BINARY_DIR}/padwright.rc @ONLY)
target_sources(padwright PRIVATE ${CMAKE_BINARY_DIR}/padwright.rc)

# Everything lies in one folder, beside the program.
target_compile_definitions(padwright PRIVATE PADWRIGHT_WINDOW_FROM_PROGRAM="padwright_window.dll")
if(TARGET padwright_ui)
  target_compile_definitions(padwright_ui PRIVATE PADWRIGHT_GUIDE_FROM_PROGRAM="guide.html")
endif()
