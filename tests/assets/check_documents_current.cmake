cmake_minimum_required(VERSION 3.25)

# Fails when a committed reference document no longer matches what it was made
# from. For each document, tools/assets/made_from/ holds (written by its
# generator, see tools/assets/lib/made_from.py):
#   NAME.sha256  the SHA-256 of every rule table, of the document's sources and
#                generators and of the document itself; optionally a
#                "version: TEXT" line for the program's version text it prints
#   NAME.words   every word whose translation the document prints
#   NAME.jsonl   what `zentok translate --json` answered for those words
#   NAME.facts   (optional) what the program stated about itself when the
#                document was made: its routes, commands, options, folders,
#                server bounds, thread pool and update check's rules, as
#                tools/assets/lib/program_facts.py reads them
# The check recomputes the checksums, requires every engine/tables/*.txt to be
# listed, translates NAME.words again with the built program, and has
# program_facts.py read the facts again.
#
# Inputs: ROOT (repository root), ZENTOK (the built program), PYTHON (a Python
# 3 interpreter), WORK (a scratch folder), DOCUMENTS (the names, separated by
# commas).

foreach(var ROOT ZENTOK PYTHON WORK DOCUMENTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_documents_current: -D ${var}=... is required")
  endif()
endforeach()

set(made_from "${ROOT}/tools/assets/made_from")
file(GLOB tables RELATIVE "${ROOT}" "${ROOT}/engine/tables/*.txt")
if(NOT tables)
  message(FATAL_ERROR "check_documents_current: no rule tables in ${ROOT}/engine/tables")
endif()
# The version as the program itself states it.
execute_process(COMMAND "${ZENTOK}" --version OUTPUT_VARIABLE version_line RESULT_VARIABLE version_status)
if(NOT version_status EQUAL 0 OR NOT version_line MATCHES "^砚舟 \\(zentok\\) ([^\n]+)\n$")
  message(FATAL_ERROR "check_documents_current: `${ZENTOK} --version` said: ${version_line}")
endif()
set(current_version "${CMAKE_MATCH_1}")
file(MAKE_DIRECTORY "${WORK}")

# The lines of a text as a CMake list, with the characters that lists treat
# specially ( ; [ ] ) kept intact by stand-ins that are put back by restore().
function(split_lines text out)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(restore text out)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# What the program states about itself today: tools/assets/lib/program_facts.py
# reads it the one way that the design document was made with.
function(current_facts out)
  execute_process(COMMAND "${PYTHON}" "${ROOT}/tools/assets/lib/program_facts.py" "${ZENTOK}"
                  OUTPUT_VARIABLE facts ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(STRIP "${error}" error)
    set(${out} "the program's facts cannot be read: ${error}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "\n$" "" facts "${facts}")
  split_lines("${facts}" facts)
  set(${out} "${facts}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" documents "${DOCUMENTS}")
set(report "")
set(stale_documents "")
foreach(document IN LISTS documents)
  set(problems "")
  set(manifest "${made_from}/${document}.sha256")
  foreach(part sha256 words jsonl)
    if(NOT EXISTS "${made_from}/${document}.${part}")
      list(APPEND problems "tools/assets/made_from/${document}.${part} is missing")
    endif()
  endforeach()
  if(problems)
    list(APPEND stale_documents "${document}")
    list(JOIN problems "\n    " text)
    string(APPEND report "\n  ${document}:\n    ${text}")
    continue()
  endif()

  # Files: every listed file unchanged, and every rule table listed.
  file(STRINGS "${manifest}" lines ENCODING UTF-8)
  set(listed "")
  set(recorded_version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    elseif(line MATCHES "^version: (.*)$")
      set(recorded_version "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([0-9a-f]+)  (.+)$")
      set(expected "${CMAKE_MATCH_1}")
      set(path "${CMAKE_MATCH_2}")
      list(APPEND listed "${path}")
      if(NOT EXISTS "${ROOT}/${path}")
        list(APPEND problems "${path} is gone")
      else()
        file(SHA256 "${ROOT}/${path}" actual)
        if(NOT actual STREQUAL expected)
          list(APPEND problems "${path} changed")
        endif()
      endif()
    else()
      message(FATAL_ERROR "check_documents_current: malformed line in ${manifest}: ${line}")
    endif()
  endforeach()
  foreach(table IN LISTS tables)
    if(NOT table IN_LIST listed)
      list(APPEND problems "${table} is not among its sources")
    endif()
  endforeach()
  if(NOT recorded_version STREQUAL "" AND NOT recorded_version STREQUAL current_version)
    list(APPEND problems "it prints the version ${recorded_version}; the program's is ${current_version}")
  endif()

  # Examples: the translator still answers every printed word as it did.
  execute_process(COMMAND "${ZENTOK}" translate --json
                  INPUT_FILE "${made_from}/${document}.words"
                  OUTPUT_VARIABLE answers ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "check_documents_current: ${ZENTOK} translate --json failed (${status})")
  endif()
  file(READ "${made_from}/${document}.jsonl" recorded)
  if(NOT answers STREQUAL recorded)
    file(WRITE "${WORK}/${document}.jsonl" "${answers}")
    file(READ "${made_from}/${document}.words" words)
    split_lines("${words}" words)
    split_lines("${answers}" now)
    split_lines("${recorded}" then)
    set(index 0)
    foreach(word IN LISTS words)
      if(NOT word STREQUAL "")
        list(GET now ${index} a)
        list(GET then ${index} b)
        if(NOT a STREQUAL b)
          restore("${word}" word)
          list(APPEND problems "the translator's answer for ${word} changed")
        endif()
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    list(APPEND problems "(today's answers: ${WORK}/${document}.jsonl)")
  endif()

  # Facts: the routes, commands, options and folders it names are still the
  # program's.
  if(EXISTS "${made_from}/${document}.facts")
    file(READ "${made_from}/${document}.facts" recorded_facts)
    string(REGEX REPLACE "\n$" "" recorded_facts "${recorded_facts}")
    split_lines("${recorded_facts}" recorded_facts)
    current_facts(facts_now)
    foreach(line IN LISTS recorded_facts)
      if(NOT line IN_LIST facts_now)
        restore("${line}" line)
        list(APPEND problems "it states \"${line}\", which is no longer so")
      endif()
    endforeach()
    foreach(line IN LISTS facts_now)
      if(NOT line IN_LIST recorded_facts)
        restore("${line}" line)
        list(APPEND problems "it does not state \"${line}\"")
      endif()
    endforeach()
  endif()

  if(problems)
    list(APPEND stale_documents "${document}")
    list(JOIN problems "\n    " text)
    string(APPEND report "\n  ${document}:\n    ${text}")
  endif()
endforeach()

if(stale_documents)
  set(commands "")
  foreach(document IN LISTS stale_documents)
    if(document STREQUAL "table")
      string(APPEND commands "\n  python3 tools/assets/table/make_table.py")
    elseif(document STREQUAL "flowchart")
      string(APPEND commands "\n  python3 tools/assets/flowchart/make_flowchart.py")
    else()
      string(APPEND commands "\n  python3 tools/assets/docs/make_document.py ${document}")
    endif()
  endforeach()
  message(FATAL_ERROR "These reference documents no longer match what they were made from:"
                      "${report}\nRegenerate them (see tools/assets/README.md):${commands}")
endif()
list(LENGTH documents count)
message(STATUS "All ${count} reference documents match their tables, sources and examples")
