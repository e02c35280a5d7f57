# Every source and QML file under src is named in a file list (a folder's
# sources.cmake or src/CMakeLists.txt): a file left out would not be built,
# and a command of the command-line program, which registers itself, would
# be missing without an error.
#
#   cmake -DSOURCE_DIR=<src> -P CheckSourceLists.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

file(GLOB_RECURSE lists ${SOURCE_DIR}/*sources.cmake)
list(APPEND lists ${SOURCE_DIR}/CMakeLists.txt)
set(listed "")
foreach(list_file IN LISTS lists)
  file(STRINGS ${list_file} lines)
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "[A-Za-z0-9_./-]+\\.(cpp|h|qml)" names "${line}")
    list(APPEND listed ${names})
  endforeach()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.qml)
set(missing "")
foreach(file IN LISTS files)
  if(NOT file IN_LIST listed)
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Files in no file list:${missing}")
endif()
list(LENGTH files count)
message(STATUS "All ${count} files are listed")
