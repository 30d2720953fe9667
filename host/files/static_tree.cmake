# zentok_collect_static_tree(<out_var> <staging_dir>)
#
# Gathers the embedded `static` tree as <name> <path> pairs: everything in
# web/ (its root), the browser libraries copied from npm under 3rd/, and the
# notes that say where those came from.
include(${CMAKE_CURRENT_LIST_DIR}/browser_libraries.cmake)

# Files an editor or a file manager leaves behind; never part of the page.
set(zentok_editor_junk "(~|\\.sw[a-p])$|^\\.#|^#.*#$|^\\.DS_Store$|^Thumbs\\.db$|^desktop\\.ini$")

# What the page and its links need; a missing one is reported, not invented.
set(zentok_expected_web_files
  index.html script.js name_index.js style.css logo.png favicon.ico wasm_exec.js zentok-web-wasm.js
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
      if(NOT base MATCHES "${zentok_editor_junk}")
        list(APPEND pairs "${prefix}/${relative}" "${source_dir}/${relative}")
      endif()
    endforeach()
  endforeach()

  foreach(expected IN LISTS zentok_expected_web_files)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/web/${expected}")
      message(WARNING "web/${expected} is missing: the embedded tree will lack /${expected}")
    endif()
  endforeach()

  zentok_copy_browser_libraries("${staging_dir}")
  list(APPEND pairs ${zentok_browser_library_files})
  set(${out_var} "${pairs}" PARENT_SCOPE)
endfunction()
