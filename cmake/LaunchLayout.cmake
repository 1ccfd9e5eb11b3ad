# moravi_launch_layout(TARGET LIST) gathers the code a launch runs at the front of the
# program's text. LIST names the input sections of that code, one a line (every function
# has its own: -ffunction-sections); scripts/order-launch-code writes it from runs of a first
# and a later launch. A linker script puts them into one output section, .text.launch,
# ahead of .text. Left where the archives' order puts them they are strewn over the whole
# 2.8 MB of code, and a fault on a page of a file maps the neighbouring pages the page
# cache holds too (a 64 kB window, or a whole large folio): the first launch kept 2.5 MB of
# the program's code resident to run 400 kB of it.
#
# GNU ld: INSERT adds the section to its built-in script. A name no longer in the program
# matches nothing, and code missing from the list still runs from wherever .text puts it,
# so a stale list costs memory, never behaviour (the launch benchmark's peak shows it).
# The relative relocations are packed (RELR) as well: the loader reads a few kB of them
# instead of 190.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" MORAVI_LINKER_PACKS_RELOCATIONS)

function(moravi_launch_layout target list)
  if(MORAVI_SANITIZE)
    return()  # instrumented code, linked at a fixed address: nothing to gain
  endif()
  file(STRINGS "${list}" sections REGEX "^[^#]")
  # A section name stands for that section of every file; "FILE(SECTION)" names one file's.
  list(TRANSFORM sections REPLACE "^([^(]+)$" "*(\\1)")
  list(TRANSFORM sections REPLACE "(.+)" "    \\1\n")
  # First the C run-time's start files, which every launch runs (valgrind does not name
  # their code).
  set(patterns "")
  foreach(start_file Scrt1.o crt1.o crti.o crtbegin*.o)
    string(APPEND patterns "    *${start_file}(.text)\n")
  endforeach()
  string(JOIN "" patterns "${patterns}" ${sections})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}-launch-layout.ld")
  file(CONFIGURE OUTPUT "${script}" CONTENT "SECTIONS\n{\n  .text.launch :\n  {\n${patterns}  }\n}\nINSERT BEFORE .text;\n"
    @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  # The map tells scripts/order-launch-code which section holds each function that ran.
  # GNU ld, also where the other programs link with lld: the script and the packed
  # relocations are written and measured for it.
  target_link_options(${target} PRIVATE -fuse-ld=bfd "LINKER:-T,${script}" "LINKER:-Map=$<TARGET_FILE:${target}>.map")
  if(MORAVI_LINKER_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
endfunction()
