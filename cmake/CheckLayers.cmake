# The include arrows between the layers point one way: the core (data, core,
# platform, l10n) and the command-line program include no view; the bases of
# the state classes (states) include only the core; the shared controls
# include no screen and not the window; the screens include the controls,
# the states and the core, never the window (src/shell) that composes them.
#
#   cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(FLIRTDEX_LAYER_RULES
  "data|shell/|controls/|screens/"
  "core|shell/|controls/|screens/"
  "platform|shell/|controls/|screens/"
  "l10n|shell/|controls/|screens/"
  "cli|shell/|controls/|screens/"
  "states|shell/|controls/|screens/"
  "controls|shell/|screens/"
  "screens|shell/")

set(offences "")
foreach(rule IN LISTS FLIRTDEX_LAYER_RULES)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  string(REPLACE ";" "|" forbidden "${parts}")
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    message(FATAL_ERROR "no folder ${SOURCE_DIR}/${folder}")
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      string(APPEND offences "\n  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "A lower layer includes a higher one:${offences}")
endif()
message(STATUS "The layers include one way.")
