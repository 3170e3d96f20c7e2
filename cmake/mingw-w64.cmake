# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the variant
# with POSIX threads (g++-mingw-w64-x86-64-posix), which std::thread and
# Qt need. Used for Qt itself and for the project.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PADWRIGHT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PADWRIGHT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PADWRIGHT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PADWRIGHT_MINGW}-windres)
set(CMAKE_AR /usr/bin/${PADWRIGHT_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB /usr/bin/${PADWRIGHT_MINGW}-gcc-ranlib-posix)
# Libraries and headers come from the cross sysroot (and the Qt prefix the
# caller adds), never from the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${PADWRIGHT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
