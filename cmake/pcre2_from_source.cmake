# Builds PCRE2's 8-bit library from an unpacked source folder (the one that
# scripts/pcre2-source.sh prints) with PCRE2's own CMake files, for targets
# that have no Debian package of it: the WebAssembly module (and any cross
# build). Defines the target `zentok_pcre2`, a static library without JIT.
#
#     cmake -DZENTOK_PCRE2_SOURCE=$(scripts/pcre2-source.sh) ...
set(ZENTOK_PCRE2_SOURCE "" CACHE PATH "Unpacked PCRE2 source folder (from scripts/pcre2-source.sh)")
if(NOT EXISTS "${ZENTOK_PCRE2_SOURCE}/src/pcre2_compile.c")
  message(FATAL_ERROR
    "ZENTOK_PCRE2_SOURCE is \"${ZENTOK_PCRE2_SOURCE}\", not a PCRE2 source folder: "
    "configure with -DZENTOK_PCRE2_SOURCE=$(scripts/pcre2-source.sh)")
endif()

# PCRE2's own switches: the library alone, as the engine needs it. JIT is only
# a speed-up and has no back end for every target; Unicode is required.
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(BUILD_STATIC_LIBS ON CACHE BOOL "" FORCE)
set(PCRE2_BUILD_PCRE2_8 ON CACHE BOOL "" FORCE)
set(PCRE2_BUILD_PCRE2_16 OFF CACHE BOOL "" FORCE)
set(PCRE2_BUILD_PCRE2_32 OFF CACHE BOOL "" FORCE)
set(PCRE2_SUPPORT_JIT OFF CACHE BOOL "" FORCE)
set(PCRE2_SUPPORT_UNICODE ON CACHE BOOL "" FORCE)
set(PCRE2_BUILD_PCRE2GREP OFF CACHE BOOL "" FORCE)
set(PCRE2_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PCRE2_SUPPORT_LIBBZ2 OFF CACHE BOOL "" FORCE)
set(PCRE2_SUPPORT_LIBZ OFF CACHE BOOL "" FORCE)
set(PCRE2_SUPPORT_LIBEDIT OFF CACHE BOOL "" FORCE)
set(PCRE2_SUPPORT_LIBREADLINE OFF CACHE BOOL "" FORCE)
set(PCRE2_SHOW_REPORT OFF CACHE BOOL "" FORCE)

# EXCLUDE_FROM_ALL: only what the engine links is built, and nothing of
# PCRE2's is installed.
add_subdirectory("${ZENTOK_PCRE2_SOURCE}" "${CMAKE_BINARY_DIR}/pcre2" EXCLUDE_FROM_ALL SYSTEM)
add_library(zentok_pcre2 INTERFACE)
target_link_libraries(zentok_pcre2 INTERFACE pcre2-8-static)
