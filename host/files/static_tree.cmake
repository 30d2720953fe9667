# zentok_collect_static_tree(<out_var> <staging_dir>)
#
# Gathers the embedded `static` tree as <name> <path> pairs: everything in
# web/ (its root) but the page's modules, the script bundled from those, the
# browser libraries copied from npm under 3rd/, and the notes that say where
# those came from. Sets `zentok_page_script_target` in the caller's scope:
# the target that bundles the script, which whatever embeds or installs the
# tree must depend on.
include(${CMAKE_CURRENT_LIST_DIR}/browser_libraries.cmake)
find_program(ZENTOK_NODE node REQUIRED)

# Files an editor or a file manager leaves behind; never part of the page.
set(zentok_editor_junk "(~|\\.sw[a-p])$|^\\.#|^#.*#$|^\\.DS_Store$|^Thumbs\\.db$|^desktop\\.ini$")

# The page's modules and the bundler: sources of script.js, not files of the page.
set(zentok_page_sources "^(src/|bundle\\.mjs$)")

# What the page and its links need; a missing one is reported, not invented.
set(zentok_expected_web_files
  index.html src/main.js style.css logo.png favicon.ico wasm_exec.js zentok-web-wasm.js
  references/转写表.pdf references/流程图.jpg references/试论文.pdf references/设计书.pdf)

function(zentok_collect_static_tree out_var staging_dir)
  set(pairs "")
  foreach(folder "${PROJECT_SOURCE_DIR}/web|static" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/3rd-notes|static/3rd")
    string(REPLACE "|" ";" fields "${folder}")
    list(GET fields 0 source_dir)
    list(GET fields 1 prefix)
    file(GLOB_RECURSE found LIST_DIRECTORIES false CONFIGURE_DEPENDS
         RELATIVE "${source_dir}" "${source_dir}/*")
    list(SORT found)
    foreach(relative IN LISTS found)
      get_filename_component(base "${relative}" NAME)
      if(NOT base MATCHES "${zentok_editor_junk}" AND NOT (prefix STREQUAL "static" AND relative MATCHES "${zentok_page_sources}"))
        list(APPEND pairs "${prefix}/${relative}" "${source_dir}/${relative}")
      endif()
    endforeach()
  endforeach()

  foreach(expected IN LISTS zentok_expected_web_files)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/web/${expected}")
      message(WARNING "web/${expected} is missing: the embedded tree will lack /${expected}")
    endif()
  endforeach()

  # The bundle, made at build time from the modules (web/bundle.mjs).
  file(GLOB page_modules CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/src/*.js")
  set(script "${staging_dir}/static/script.js")
  add_custom_command(OUTPUT "${script}"
    COMMAND "${ZENTOK_NODE}" "${PROJECT_SOURCE_DIR}/web/bundle.mjs" "${script}"
    DEPENDS ${page_modules} "${PROJECT_SOURCE_DIR}/web/bundle.mjs" "${PROJECT_SOURCE_DIR}/package-lock.json"
    COMMENT "Bundling the page's script"
    VERBATIM)
  file(RELATIVE_PATH folder "${PROJECT_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
  string(MAKE_C_IDENTIFIER "zentok_page_script_${folder}" target)
  add_custom_target(${target} DEPENDS "${script}")
  list(APPEND pairs "static/script.js" "${script}")

  zentok_copy_browser_libraries("${staging_dir}")
  list(APPEND pairs ${zentok_browser_library_files})
  set(${out_var} "${pairs}" PARENT_SCOPE)
  set(zentok_page_script_target ${target} PARENT_SCOPE)
endfunction()
