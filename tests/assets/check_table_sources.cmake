cmake_minimum_required(VERSION 3.25)

# Fails when web/references/转写表.pdf no longer matches the rule tables it was
# generated from: the generator records the SHA-256 of every source file and of
# the document itself in the manifest, and any difference means the document
# shows rules that the program does not apply (or the document was replaced).
#
# Inputs: ROOT (repository root), MANIFEST (the sha256sum-style list),
# DOCUMENT (the document's path relative to ROOT, which the manifest must list).

foreach(var ROOT MANIFEST DOCUMENT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_table_sources: -D ${var}=... is required")
  endif()
endforeach()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "check_table_sources: ${MANIFEST} is missing")
endif()

set(regenerate "Regenerate it with: python3 tools/assets/table/make_table.py (see tools/assets/README.md)")

file(STRINGS "${MANIFEST}" lines ENCODING UTF-8)
set(listed "")
set(stale "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
    message(FATAL_ERROR "check_table_sources: malformed manifest line: ${line}")
  endif()
  set(expected "${CMAKE_MATCH_1}")
  set(path "${CMAKE_MATCH_2}")
  list(APPEND listed "${path}")
  if(NOT EXISTS "${ROOT}/${path}")
    list(APPEND stale "${path} (missing)")
    continue()
  endif()
  file(SHA256 "${ROOT}/${path}" actual)
  if(NOT actual STREQUAL expected)
    list(APPEND stale "${path}")
  endif()
endforeach()

list(LENGTH listed count)
if(count LESS 2)
  message(FATAL_ERROR "check_table_sources: the manifest lists no sources")
endif()
if(NOT DOCUMENT IN_LIST listed)
  message(FATAL_ERROR "check_table_sources: the manifest does not list ${DOCUMENT}")
endif()
if(stale)
  list(JOIN stale "\n  " stale_text)
  message(FATAL_ERROR "${DOCUMENT} is out of date; these files changed since it was generated:\n  ${stale_text}\n${regenerate}")
endif()
message(STATUS "${DOCUMENT} matches its ${count} recorded files")
