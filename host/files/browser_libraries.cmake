# The browser libraries come from npm (package.json / package-lock.json at the
# project root) and are copied into the embedded tree at exactly the versions
# the page was written for. Sets, in the caller's scope,
#     zentok_browser_library_files: <name in the tree> <path> pairs
# naming the copies under <staging_dir>.
function(zentok_copy_browser_libraries staging_dir)
  set(node_modules "${PROJECT_SOURCE_DIR}/node_modules")
  if(NOT IS_DIRECTORY "${node_modules}")
    message(FATAL_ERROR
      "${node_modules} is missing: the page's browser libraries come from npm. "
      "Run `npm ci` in ${PROJECT_SOURCE_DIR}, then configure again.")
  endif()

  # package  version  file in the package  name in the tree
  set(libraries
    "vue|3.4.38|dist/vue.global.js|static/3rd/vue/vue.global.js"
    "element-plus|2.8.0|dist/index.full.js|static/3rd/element-plus/index.full.js"
    "element-plus|2.8.0|dist/index.css|static/3rd/element-plus/index.css")

  set(pairs "")
  foreach(library IN LISTS libraries)
    string(REPLACE "|" ";" fields "${library}")
    list(GET fields 0 package)
    list(GET fields 1 wanted)
    list(GET fields 2 file)
    list(GET fields 3 name)

    set(manifest "${node_modules}/${package}/package.json")
    if(NOT EXISTS "${manifest}")
      message(FATAL_ERROR
        "${manifest} is missing: npm has not installed ${package}. "
        "Run `npm ci` in ${PROJECT_SOURCE_DIR}, then configure again.")
    endif()
    # A changed install must re-check the version.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
    file(READ "${manifest}" json)
    string(JSON installed ERROR_VARIABLE json_error GET "${json}" version)
    if(json_error)
      message(FATAL_ERROR "${manifest} has no readable version: ${json_error}")
    endif()
    if(NOT installed STREQUAL wanted)
      message(FATAL_ERROR
        "node_modules holds ${package} ${installed}, but the page needs ${package} ${wanted}. "
        "Run `npm ci` in ${PROJECT_SOURCE_DIR} to install the versions of package-lock.json.")
    endif()

    set(source "${node_modules}/${package}/${file}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "${source} is missing from the ${package} ${wanted} package. Run `npm ci` in ${PROJECT_SOURCE_DIR}.")
    endif()
    # configure_file re-copies (and re-runs the configure) whenever the source changes.
    set(copy "${staging_dir}/${name}")
    configure_file("${source}" "${copy}" COPYONLY)
    list(APPEND pairs "${name}" "${copy}")
  endforeach()
  set(zentok_browser_library_files "${pairs}" PARENT_SCOPE)
endfunction()
