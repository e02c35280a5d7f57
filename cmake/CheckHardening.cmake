# cmake -DREADELF=… -DPROGRAMS=a,b,… -P CheckHardening.cmake
#
# Fails unless every program is a position-independent executable (ELF type
# DYN with the PIE flag) whose relocations are made read-only after start
# (a GNU_RELRO segment) and are all resolved at start (BIND_NOW).
if(NOT READELF OR NOT PROGRAMS)
  message(FATAL_ERROR "Usage: cmake -DREADELF=readelf -DPROGRAMS=program,… -P CheckHardening.cmake")
endif()
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
# What must be there, and the pattern that finds it in readelf's output.
set(requirements
  "type DYN" "Type:[ \t]+DYN "
  "FLAGS_1 PIE" "\\(FLAGS_1\\)[^\n]*PIE"
  "GNU_RELRO" "GNU_RELRO"
  "FLAGS BIND_NOW" "\\(FLAGS\\)[^\n]*BIND_NOW")
set(failures "")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} --wide --file-header --program-headers --dynamic ${program}
                  OUTPUT_VARIABLE elf ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND failures "${program}: readelf failed: ${error}")
    continue()
  endif()
  set(missing "")
  set(rest ${requirements})
  while(rest)
    list(POP_FRONT rest name pattern)
    if(NOT elf MATCHES "${pattern}")
      list(APPEND missing "${name}")
    endif()
  endwhile()
  if(missing)
    string(REPLACE ";" ", " missing "${missing}")
    list(APPEND failures "${program}: no ${missing}")
  else()
    message(STATUS "${program}: PIE, GNU_RELRO, BIND_NOW")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
