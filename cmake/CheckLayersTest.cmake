# cmake -DWORK=<scratch folder> -P cmake/CheckLayersTest.cmake
# Runs cmake/CheckLayers.cmake on a small tree written here: it must name each bad include
# with its file and line, pass over the good ones, and pass once the bad files are gone.
cmake_minimum_required(VERSION 3.25)
if(NOT WORK)
  message(FATAL_ERROR "usage: cmake -DWORK=<scratch folder> -P CheckLayersTest.cmake")
endif()

# file | include line | BAD or OK
set(cases
  "src/core/UsesUi.cpp|#include \"src/ui/Widget.h\"|BAD"
  "src/core/UsesHost.cpp|#include \"platform/host/Host.h\"|BAD"
  "src/catalogue/OpensAccount.cpp|#include \"src/account/LoginScreen.h\"|BAD"
  "platform/foundation/Upward.cpp|#include \"platform/graphics/UIColor.h\"|BAD"
  "demo/UsesRecords.cpp|#include \"src/core/Records.h\"|BAD"
  "demo/UsesApp.cpp|#include <src/app/AppDelegate.h>|BAD"
  "tests/foundation/UsesCore.cpp|  #  include \"src/core/Records.h\"|BAD"
  "platform/Loose.cpp|#include <vector>|BAD"
  "src/ui/UsesCore.cpp|#include \"src/core/Records.h\"|OK"
  "src/core/UsesServices.cpp|#include \"platform/services/Keychain.h\"|OK"
  "src/core/Beside.cpp|#include \"Beside.h\"|OK"
  "src/app/UsesCatalogue.cpp|#include \"src/catalogue/ProductScreen.h\"|OK"
  "demo/UsesCatalogue.cpp|#include \"src/core/RequestCatalogue.h\"|OK"
  "tests/app_ui/UsesPixels.cpp|#include \"tests/graphics/Pixels.h\"|OK"
  "src/core/Standard.cpp|#include <string>|OK"
)

function(check_tree out_result out_output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${WORK}" -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 include)
  # The include on line 3, under a comment and a blank line.
  file(WRITE "${WORK}/${file}" "// ${file}\n\n${include}\n")
endforeach()

check_tree(result output)
set(failures "")
if(result EQUAL 0)
  list(APPEND failures "the check passed a tree with bad includes")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 2 verdict)
  string(FIND "${output}" "${file}:" at)
  if(verdict STREQUAL "BAD" AND file STREQUAL "platform/Loose.cpp")
    string(FIND "${output}" "${file}: lies in no module" at)
  elseif(verdict STREQUAL "BAD")
    string(FIND "${output}" "${file}:3: " at)
  endif()
  if(verdict STREQUAL "BAD" AND at EQUAL -1)
    list(APPEND failures "not reported: ${case}")
  elseif(verdict STREQUAL "OK" AND NOT at EQUAL -1)
    list(APPEND failures "reported though allowed: ${case}")
  endif()
endforeach()

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 2 verdict)
  if(verdict STREQUAL "BAD")
    file(REMOVE "${WORK}/${file}")
  endif()
endforeach()
check_tree(clean_result clean_output)
if(NOT clean_result EQUAL 0)
  list(APPEND failures "the check failed a tree of good includes:\n${clean_output}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}\n--- the check said:\n${output}")
endif()
