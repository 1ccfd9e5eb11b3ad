# cmake -DROOT=<source tree> -DWORK=<scratch folder> -P cmake/CheckFormatTest.cmake
# Runs scripts/format on a small git tree written here: --check must name a misformatted
# file whether git tracks it or not, leave alone the files git ignores and those of a build
# folder, bear a file deleted but not yet committed, and pass once the script has
# formatted the tree.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -DWORK=<scratch folder> -P CheckFormatTest.cmake")
endif()
find_program(GIT git REQUIRED)

set(misformatted "int  answer( ){return 42;}\n")
# file | what becomes of it | REPORTED or LEFT
set(cases
  "src/Tracked.cpp|added|REPORTED"
  "src/New.cpp|untracked|REPORTED"
  "src/deeper/New.h|untracked|REPORTED"
  "build/Generated.cpp|untracked, ignored|LEFT"
  "out/Generated.cpp|untracked, in a build folder|LEFT"
  "src/Gone.cpp|added, then deleted|LEFT"
)

function(run out_result out_output)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${ROOT}/scripts/format" DESTINATION "${WORK}/scripts")
file(COPY "${ROOT}/.clang-format" DESTINATION "${WORK}")
file(WRITE "${WORK}/.gitignore" "/build*/\n")
file(WRITE "${WORK}/out/CMakeCache.txt" "")
run(result output "${GIT}" init -q .)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 fate)
  file(WRITE "${WORK}/${file}" "${misformatted}")
  if(fate MATCHES "^added")
    run(result output "${GIT}" add "${file}")
  endif()
  if(fate MATCHES "deleted")
    file(REMOVE "${WORK}/${file}")
  endif()
endforeach()

set(failures "")
run(result output "${WORK}/scripts/format" --check)
if(result EQUAL 0)
  list(APPEND failures "--check passed a tree with misformatted files")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 2 verdict)
  string(FIND "${output}" "${file}:" at)
  if(verdict STREQUAL "REPORTED" AND at EQUAL -1)
    list(APPEND failures "not reported: ${case}")
  elseif(verdict STREQUAL "LEFT" AND NOT at EQUAL -1)
    list(APPEND failures "reported though left alone: ${case}")
  endif()
endforeach()
string(FIND "${output}" "Gone.cpp" gone)
if(NOT gone EQUAL -1)
  list(APPEND failures "a deleted file troubled the check")
endif()

run(format_result format_output "${WORK}/scripts/format")
run(clean_result clean_output "${WORK}/scripts/format" --check)
if(NOT format_result EQUAL 0 OR NOT clean_result EQUAL 0)
  list(APPEND failures "--check failed the tree the script formatted:\n${format_output}${clean_output}")
endif()
file(READ "${WORK}/out/Generated.cpp" generated)
if(NOT generated STREQUAL misformatted)
  list(APPEND failures "the script formatted a build folder's file")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}\n--- the check said:\n${output}")
endif()
