# The key of the picture cache: a hash of every file the pictures' drawing
# reads (src/ui/pictures.cpp and each project header it includes, followed
# through), so a changed picture, title or colour is painted anew. Read by
# the top CMakeLists.txt and, with cmake -P, by the test of the key:
#   cmake -DPADWRIGHT_DRAWING_ROOT=DIR -P cmake/drawing_key.cmake   prints the key of DIR's files

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.22)  # the project's policies with cmake -P too
endif()

# The files, from the project's root, sorted.
function(padwright_drawing_files root out)
  set(todo src/ui/pictures.cpp)
  set(seen "")
  while(todo)
    list(POP_FRONT todo file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    file(STRINGS "${root}/${file}" includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(EXISTS "${root}/src/${included}")
        list(APPEND todo src/${included})
      endif()
    endforeach()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(padwright_drawing_key root out)
  padwright_drawing_files("${root}" files)
  set(hashes "")
  foreach(file IN LISTS files)
    file(SHA256 "${root}/${file}" hash)
    string(APPEND hashes "${hash}")
  endforeach()
  string(SHA256 key "${hashes}")
  string(SUBSTRING "${key}" 0 12 key)
  set(${out} ${key} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED PADWRIGHT_DRAWING_ROOT)
  padwright_drawing_key("${PADWRIGHT_DRAWING_ROOT}" key)
  message("${key}")
endif()
