# utf8proc as a static library compiled from an unpacked source tree, for the
# targets where no system library is at hand (Windows, WebAssembly).
# scripts/utf8proc-source.sh unpacks Debian's source package and prints the
# folder to pass as ZENTOK_UTF8PROC_SOURCE_DIR.
#
#   include(utf8proc_from_source)
#   zentok_utf8proc_from_source(<target> SOURCE_DIR <dir>)
#
# <target> is a static library that carries UTF8PROC_STATIC to its users,
# with utf8proc.h on their include path.
# utf8proc is C; the language must be enabled outside any function.
enable_language(C)

function(zentok_utf8proc_from_source target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE_DIR" "")
  if(NOT EXISTS ${arg_SOURCE_DIR}/utf8proc.c)
    message(FATAL_ERROR "no utf8proc source in '${arg_SOURCE_DIR}': run scripts/utf8proc-source.sh")
  endif()
  # utf8proc.c includes its generated tables (utf8proc_data.c, shipped in
  # the release) itself.
  add_library(${target} STATIC ${arg_SOURCE_DIR}/utf8proc.c)
  target_include_directories(${target} PUBLIC ${arg_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC UTF8PROC_STATIC)
  # Third-party code: its warnings are not ours to act on.
  target_compile_options(${target} PRIVATE -w)
endfunction()
