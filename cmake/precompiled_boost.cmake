# Beast, Asio and Boost.JSON are a large part of the host's compile time:
# every file of the server, its routes and their tests parsed them again.
# One target per build makes a precompiled header of them, and the host's
# libraries and suites whose files mostly include them start from it.
#
# Measured with gcc -O2 -g on a server file: the header takes about 26 s of
# processor time to make and saves about 4 s of each file's 16 (the rest is
# instantiating and compiling the templates, which every file still does).
# Made once per target it would barely pay; shared, it saves about a quarter
# of the host's compile time in every build tree.
#
# Only Boost's headers go in: the project's own headers stay included where
# they are used, so a file that reaches for a header of a higher folder still
# fails to compile. ZENTOK_PRECOMPILED_HEADERS=OFF builds without it (to
# check that every file includes what it uses).
option(ZENTOK_PRECOMPILED_HEADERS "Precompile Boost's headers for the host and its tests" ON)

set(ZENTOK_PRECOMPILED_BOOST_HEADERS
  <boost/asio/io_context.hpp>
  <boost/asio/ip/tcp.hpp>
  <boost/asio/write.hpp>
  <boost/beast/core.hpp>
  <boost/beast/http.hpp>
  <boost/beast/websocket.hpp>
  <boost/json.hpp>
)

# Makes the precompiled header in target `name`, compiled with the options of
# the current folder, the usage requirements of LIBRARIES and the compile
# definitions of DEFINITIONS_OF (without waiting for that target's build). The targets
# that use it must be compiled with the same options and Boost settings:
# a header made with other flags is refused (gcc then parses the headers as
# if there were none; clang stops).
function(zentok_precompiled_boost_maker name)
  if(NOT ZENTOK_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PB "" "" "LIBRARIES;DEFINITIONS_OF" ${ARGN})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled_boost.cpp)
  target_link_libraries(${name} PRIVATE ${PB_LIBRARIES})
  foreach(target IN LISTS PB_DEFINITIONS_OF)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${target},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${ZENTOK_PRECOMPILED_BOOST_HEADERS})
endfunction()

# Gives each existing target of the list the precompiled header of `maker`.
function(zentok_use_precompiled_boost maker)
  if(NOT ZENTOK_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${maker})
    endif()
  endforeach()
endfunction()
