# Warnings and hardening for the project's own targets.
#
# Every build warns with -Wall -Wextra -Wpedantic. The Debug build, and any
# build configured with FLIRTDEX_WERROR, adds the stricter warnings below and
# turns every warning into an error; ./run test builds that way, so a warning
# never lands. Qt's and the other
# libraries' headers come in as system headers and are not judged; code that
# Qt's tools generate into a target is, except as flirtdex_relax_compiled_qml
# says.
option(FLIRTDEX_WERROR "Add the stricter warnings and turn every warning into an error" OFF)
set(FLIRTDEX_STRICT_WARNINGS -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)

# Executables are position-independent, and their relocations are resolved at
# start and then made read-only (-z relro -z now): an overwritten pointer in the
# global offset table cannot redirect a call. The test "hardening" checks the
# built programs.
# Windows programs (PE files) get the same from address space layout
# randomisation of a relocatable image (--dynamicbase, 64-bit addresses) and
# data pages that never execute (--nxcompat).
if(NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE FLIRTDEX_PIE_OUTPUT LANGUAGES CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The linker cannot build position-independent executables: ${FLIRTDEX_PIE_OUTPUT}")
  endif()
endif()

function(flirtdex_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR FLIRTDEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror ${FLIRTDEX_STRICT_WARNINGS})
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)
  get_target_property(type ${target} TYPE)
  if(CMAKE_BUILD_TYPE MATCHES "Rel")
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
    # MinGW's stack protector and checked functions live in libssp.
    if(WIN32 AND type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -fstack-protector-strong)
    endif()
  endif()
  if(WIN32)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
    endif()
  else()
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
    endif()
  endif()
endfunction()

# The C++ that Qt's qmlcachegen writes for compiled QML nests lambdas whose
# parameters repeat the enclosing ones' names: those files alone are built
# without -Wshadow. The moc output and the QML type registrations pass every
# warning.
function(flirtdex_relax_compiled_qml target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/.*\\.cpp$")
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -Wno-shadow)
endfunction()

if(FLIRTDEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(FLIRTDEX_FUZZ)
  # The fuzzer's coverage in every library; a finding of UndefinedBehaviorSanitizer
  # ends the run like a crash, so the fuzzer keeps the input.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(FLIRTDEX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
