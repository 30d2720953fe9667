# Beast, Asio and Boost.JSON are most of the host's compile time: every file
# of the server, its routes and their tests parsed them again. Each target
# that includes them parses them once, into a precompiled header, and its
# files start from that.
#
# Only Boost's headers go in: the project's own headers stay included where
# they are used, so a file that reaches for a header of a higher folder still
# fails to compile. ZENTOK_PRECOMPILED_HEADERS=OFF builds without them (to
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

# Gives each existing target of the list the precompiled Boost headers.
# Targets of one build share no header: their compile definitions differ, and
# a precompiled header must match the flags of every file that uses it.
function(zentok_precompile_boost)
  if(NOT ZENTOK_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE ${ZENTOK_PRECOMPILED_BOOST_HEADERS})
    endif()
  endforeach()
endfunction()
