# SQLite with page encryption: the SQLite3 Multiple Ciphers amalgamation,
# fetched and checked by cmake/fetch_sqlite.sh (outside the checkout) and built
# here as a static library. The program, the command-line program and every
# test use it instead of the system's SQLite.
set(FLIRTDEX_SQLITE_DIR "" CACHE PATH
    "Folder with sqlite3.c and sqlite3.h of the pinned amalgamation (empty: fetch it)")
set(FLIRTDEX_SQLITE_CACHE "" CACHE PATH
    "Where the fetch keeps the amalgamation (empty: ~/.cache/flirtdex)")
set(flirtdex_sqlite_source ${FLIRTDEX_SQLITE_DIR})
if(NOT flirtdex_sqlite_source)
  # Run at every configuration: it only checks the unpacked folder when that is
  # in place, and brings it back when the cache was emptied.
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fetch_sqlite.sh ${FLIRTDEX_SQLITE_CACHE}
    OUTPUT_VARIABLE flirtdex_sqlite_source OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "The SQLite amalgamation could not be fetched (cmake/fetch_sqlite.sh)")
  endif()
endif()
if(NOT EXISTS ${flirtdex_sqlite_source}/sqlite3.c OR NOT EXISTS ${flirtdex_sqlite_source}/sqlite3.h)
  message(FATAL_ERROR "No sqlite3.c and sqlite3.h in ${flirtdex_sqlite_source}")
endif()

add_library(flirtdex_sqlite STATIC ${flirtdex_sqlite_source}/sqlite3.c)
# The header is the library's, not ours: its warnings are not judged.
target_include_directories(flirtdex_sqlite SYSTEM PUBLIC ${flirtdex_sqlite_source})
set_target_properties(flirtdex_sqlite PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
target_compile_options(flirtdex_sqlite PRIVATE -w)
target_compile_definitions(flirtdex_sqlite PRIVATE
  # Connections are shared between threads (SQLITE_OPEN_FULLMUTEX).
  SQLITE_THREADSAFE=1
  # Temporary tables and indexes stay in memory, never in a plain file beside
  # an encrypted journal.
  SQLITE_TEMP_STORE=3
  # Every commit reaches the disk before it is reported, in the log as well:
  # the crash tests hold the store to that.
  SQLITE_DEFAULT_SYNCHRONOUS=2
  SQLITE_DEFAULT_WAL_SYNCHRONOUS=2
  # Deleted rows are overwritten, so a removed person's text does not linger
  # in free pages of a plain journal.
  SQLITE_SECURE_DELETE
  # The read-only opening passes file names as URIs.
  SQLITE_USE_URI=1
  SQLITE_ENABLE_FTS5
  SQLITE_ENABLE_MATH_FUNCTIONS
  SQLITE_ENABLE_DBSTAT_VTAB
  SQLITE_ENABLE_COLUMN_METADATA
  SQLITE_MAX_VARIABLE_NUMBER=250000
  SQLITE_OMIT_LOAD_EXTENSION)
if(UNIX)
  # Waits for a busy file in milliseconds, not whole seconds.
  target_compile_definitions(flirtdex_sqlite PRIVATE HAVE_USLEEP=1 HAVE_FDATASYNC=1
    HAVE_LOCALTIME_R=1 HAVE_GMTIME_R=1 HAVE_STRCHRNUL=1)
endif()
find_package(Threads REQUIRED)
target_link_libraries(flirtdex_sqlite PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
if(UNIX)
  target_link_libraries(flirtdex_sqlite PUBLIC m)
endif()
