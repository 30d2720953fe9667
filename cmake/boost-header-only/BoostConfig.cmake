# Boost for targets that have Debian's Boost headers but none of its compiled
# libraries (the mingw-w64 cross build): find_package(Boost ... COMPONENTS
# json url) finds this file through Boost_DIR and gets
#   Boost::headers  the headers of the build machine's Boost
#   Boost::json, Boost::url  the two libraries in their header-only form,
#                   compiled once in boost_json_url.cpp
set(zentok_boost_include /usr/include)
if(NOT EXISTS ${zentok_boost_include}/boost/version.hpp)
  set(Boost_FOUND FALSE)
  set(Boost_NOT_FOUND_MESSAGE "no Boost headers in ${zentok_boost_include}: install libboost1.81-dev")
  return()
endif()

if(NOT TARGET Boost::headers)
  # Only the boost/ folder: putting the whole of /usr/include on a cross
  # compiler's path would shadow its own C library headers.
  set(zentok_boost_only ${CMAKE_BINARY_DIR}/boost-include)
  file(MAKE_DIRECTORY ${zentok_boost_only})
  file(CREATE_LINK ${zentok_boost_include}/boost ${zentok_boost_only}/boost SYMBOLIC)
  add_library(Boost::headers INTERFACE IMPORTED GLOBAL)
  set_target_properties(Boost::headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${zentok_boost_only}
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${zentok_boost_only})
  add_library(Boost::boost ALIAS Boost::headers)

  add_library(zentok_boost_json_url STATIC ${CMAKE_CURRENT_LIST_DIR}/boost_json_url.cpp)
  target_link_libraries(zentok_boost_json_url PUBLIC Boost::headers)
  if(WIN32)
    target_link_libraries(zentok_boost_json_url PUBLIC ws2_32)
  endif()
  add_library(Boost::json ALIAS zentok_boost_json_url)
  add_library(Boost::url ALIAS zentok_boost_json_url)
endif()

# Boost_VERSION comes from BoostConfigVersion.cmake.
set(Boost_INCLUDE_DIRS ${CMAKE_BINARY_DIR}/boost-include)
foreach(component IN LISTS Boost_FIND_COMPONENTS)
  set(Boost_${component}_FOUND TRUE)
endforeach()
set(Boost_FOUND TRUE)
