# PCRE2 (8-bit, Unicode) as a static library compiled from an unpacked source
# tree, for the targets where no system library is at hand (Windows,
# WebAssembly). scripts/pcre2-source.sh unpacks Debian's source package and
# prints the folder to pass as ZENTOK_PCRE2_SOURCE_DIR.
#
#   include(pcre2_from_source)
#   zentok_pcre2_from_source(<target> SOURCE_DIR <dir> [JIT])
#
# <target> is a static library that carries PCRE2_STATIC and
# PCRE2_CODE_UNIT_WIDTH=8 to its users, with pcre2.h on their include path.
# JIT compiles the just-in-time compiler in (not for WebAssembly).
# PCRE2 is C; the language must be enabled outside any function.
enable_language(C)

function(zentok_pcre2_from_source target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "JIT" "SOURCE_DIR" "")
  set(src ${arg_SOURCE_DIR}/src)
  if(NOT EXISTS ${src}/pcre2_compile.c)
    message(FATAL_ERROR "no PCRE2 source in '${arg_SOURCE_DIR}': run scripts/pcre2-source.sh")
  endif()

  # The release's ready-made configuration, header and character tables, as
  # its own CMake build uses them.
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target})
  configure_file(${src}/config.h.generic ${generated}/config.h COPYONLY)
  configure_file(${src}/pcre2.h.generic ${generated}/pcre2.h COPYONLY)
  configure_file(${src}/pcre2_chartables.c.dist ${generated}/pcre2_chartables.c COPYONLY)

  set(sources "")
  foreach(name auto_possess compile config context convert dfa_match error extuni
               find_bracket jit_compile maketables match match_data newline ord2utf
               pattern_info script_run serialize string_utils study substitute
               substring tables ucd valid_utf xclass)
    list(APPEND sources ${src}/pcre2_${name}.c)
  endforeach()
  add_library(${target} STATIC ${sources} ${generated}/pcre2_chartables.c)
  target_include_directories(${target} PRIVATE ${src} PUBLIC ${generated})
  target_compile_definitions(${target}
    PUBLIC PCRE2_STATIC PCRE2_CODE_UNIT_WIDTH=8
    PRIVATE HAVE_CONFIG_H SUPPORT_UNICODE HAVE_MEMMOVE HAVE_STDINT_H HAVE_INTTYPES_H)
  if(arg_JIT)
    target_compile_definitions(${target} PRIVATE SUPPORT_JIT)
  endif()
  # Third-party code: its warnings are not ours to act on.
  target_compile_options(${target} PRIVATE -w)
endfunction()
