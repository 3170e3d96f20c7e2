# The picture cache's key covers the files the drawing reads: the button
# titles and colours (src/layout/window_texts.h) and Qt's text helpers among
# them; a changed title gives a new key. Run with cmake -P, given
# PADWRIGHT_SOURCE_DIR, PADWRIGHT_SCRATCH (an empty folder of its own) and
# PADWRIGHT_BUILT_KEY (the key the window was built with).
cmake_minimum_required(VERSION 3.22)
include(${PADWRIGHT_SOURCE_DIR}/cmake/drawing_key.cmake)

padwright_drawing_files("${PADWRIGHT_SOURCE_DIR}" files)
foreach(wanted src/ui/pictures.cpp src/ui/look.h src/layout/window_texts.h src/ui/qt_text.h)
  if(NOT wanted IN_LIST files)
    message(FATAL_ERROR "the picture cache's key leaves out ${wanted}; it covers: ${files}")
  endif()
endforeach()

padwright_drawing_key("${PADWRIGHT_SOURCE_DIR}" key)
if(NOT key STREQUAL PADWRIGHT_BUILT_KEY)
  message(FATAL_ERROR "the key of the sources (${key}) is not the one built in (${PADWRIGHT_BUILT_KEY})")
endif()

# A copy of the files with one button title changed.
file(REMOVE_RECURSE "${PADWRIGHT_SCRATCH}")
foreach(file IN LISTS files)
  configure_file("${PADWRIGHT_SOURCE_DIR}/${file}" "${PADWRIGHT_SCRATCH}/${file}" COPYONLY)
endforeach()
padwright_drawing_key("${PADWRIGHT_SCRATCH}" copied)
if(NOT copied STREQUAL key)
  message(FATAL_ERROR "the same files give another key (${copied}, not ${key})")
endif()
file(READ "${PADWRIGHT_SCRATCH}/src/layout/window_texts.h" texts)
string(FIND "${texts}" "\"GENERATE\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no \"GENERATE\" title in src/layout/window_texts.h to change")
endif()
string(REPLACE "\"GENERATE\"" "\"GENERATE NOW\"" texts "${texts}")
file(WRITE "${PADWRIGHT_SCRATCH}/src/layout/window_texts.h" "${texts}")
padwright_drawing_key("${PADWRIGHT_SCRATCH}" changed)
if(changed STREQUAL key)
  message(FATAL_ERROR "a changed button title left the picture cache's key as it was (${key})")
endif()
file(REMOVE_RECURSE "${PADWRIGHT_SCRATCH}")
message("key ${key}; with a title changed ${changed}")
