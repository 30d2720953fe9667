# Each folder of host/ is included by its name ("http/handler.h"), so that a
# reader sees where a header lives. A library's include path is a folder of
# its own in the build tree that holds one link, named like its source
# folder: a library sees the folders it links and no others, so an include
# that runs upwards still does not compile.
function(zentok_include_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
