# cmake -DPROGRAM=<moravi> [-DRELR=ON] -P cmake/CheckLaunchLayout.cmake
# The program's link applied its launch layout (cmake/LaunchLayout.cmake): the code a launch
# runs (UIApplicationMain among it) lies in the .text.launch section ahead of .text; with
# RELR, the relative relocations are packed. A layout the build dropped shows here, where
# the launch benchmark would only show a larger peak memory.
cmake_minimum_required(VERSION 3.25)
if(NOT PROGRAM)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=<moravi> [-DRELR=ON] -P CheckLaunchLayout.cmake")
endif()

execute_process(COMMAND readelf -SW "${PROGRAM}" OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(NOT sections MATCHES "\\.text\\.launch +PROGBITS +([0-9a-f]+) +[0-9a-f]+ +([0-9a-f]+)")
  message(FATAL_ERROR "${PROGRAM} has no .text.launch section: the launch layout was not applied")
endif()
math(EXPR first "0x${CMAKE_MATCH_1}")
math(EXPR size "0x${CMAKE_MATCH_2}")
math(EXPR end "${first} + ${size}")

execute_process(COMMAND nm --defined-only "${PROGRAM}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
# main itself is no witness: its section is .text.startup.main at -O2 but .text.main at -Og.
foreach(symbol _Z17UIApplicationMainiPPcPKcS2_)
  if(NOT symbols MATCHES "(^|\n)([0-9a-f]+) [Tt] ${symbol}\n")
    message(FATAL_ERROR "${PROGRAM} has no symbol ${symbol}")
  endif()
  math(EXPR address "0x${CMAKE_MATCH_2}")
  if(address LESS first OR NOT address LESS end)
    message(FATAL_ERROR "${symbol} lies outside .text.launch: the launch layout is out of date or was not applied")
  endif()
endforeach()

if(RELR)
  execute_process(COMMAND readelf -d "${PROGRAM}" OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dynamic MATCHES "\\(RELR\\)")
    message(FATAL_ERROR "${PROGRAM} keeps its relative relocations unpacked (no DT_RELR)")
  endif()
endif()
message(STATUS "launch layout applied: .text.launch holds ${size} bytes of code")
