# The project's Windows build: the cross toolchain, and the Qt built for
# Windows by scripts/windows-qt.sh (PADWRIGHT_QT_PREFIX) searched beside the
# cross sysroot.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
if(PADWRIGHT_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PADWRIGHT_QT_PREFIX})
endif()
