# The functions behind cmake/Layers.cmake; usable from the build and from `cmake -P` scripts.
#
# A module is a folder, or a source pair given by its path without extension; a `*` in the
# path stands for one folder name. A file belongs to the module with the longest path that
# holds it.

# moravi_layer(PATH [TARGET library] [WHOLE] [USES module...])
#   TARGET  the library built from the module's .cpp files
#   WHOLE   programs link the library whole: its classes register themselves by class name
#           at static initialisation and nothing else refers to them
#   USES    the modules its code may include; what they may include comes along
function(moravi_layer path)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WHOLE" "TARGET" "USES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "moravi_layer(${path}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  string(REPLACE "." "\\." pattern "${path}")
  string(REPLACE "*" "[^/]*" pattern "${pattern}")
  set_property(GLOBAL APPEND PROPERTY MORAVI_LAYERS "${path}")
  set_property(GLOBAL PROPERTY "MORAVI_LAYER_PATTERN_${path}" "${pattern}")
  set_property(GLOBAL PROPERTY "MORAVI_LAYER_TARGET_${path}" "${arg_TARGET}")
  set_property(GLOBAL PROPERTY "MORAVI_LAYER_WHOLE_${path}" "${arg_WHOLE}")
  set_property(GLOBAL PROPERTY "MORAVI_LAYER_USES_${path}" "${arg_USES}")
endfunction()

# The module of `file` (a path relative to the source root) in `out`; empty when none.
function(moravi_layer_of file out)
  get_property(layers GLOBAL PROPERTY MORAVI_LAYERS)
  set(best "")
  set(best_length -1)
  foreach(layer IN LISTS layers)
    get_property(pattern GLOBAL PROPERTY "MORAVI_LAYER_PATTERN_${layer}")
    if(file MATCHES "^${pattern}(/|\\.[^/]*$)")
      string(LENGTH "${layer}" length)
      if(length GREATER best_length)
        set(best "${layer}")
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The module and every module it may use, directly or through others, in `out`.
function(moravi_layer_closure layer out)
  set(done "")
  set(pending "${layer}")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST done)
      continue()
    endif()
    get_property(known GLOBAL PROPERTY "MORAVI_LAYER_PATTERN_${current}" SET)
    if(NOT known)
      message(FATAL_ERROR "cmake/Layers.cmake: module \"${current}\" is used but not declared")
    endif()
    list(APPEND done "${current}")
    get_property(uses GLOBAL PROPERTY "MORAVI_LAYER_USES_${current}")
    list(APPEND pending ${uses})
  endwhile()
  set(${out} "${done}" PARENT_SCOPE)
endfunction()

# The libraries a module links in `out`: the targets of the modules it uses, looking through
# modules that are no library of their own.
function(moravi_layer_libraries layer out)
  set(libraries "")
  get_property(uses GLOBAL PROPERTY "MORAVI_LAYER_USES_${layer}")
  foreach(used IN LISTS uses)
    get_property(target GLOBAL PROPERTY "MORAVI_LAYER_TARGET_${used}")
    if(target)
      list(APPEND libraries "${target}")
    else()
      moravi_layer_libraries("${used}" through)
      list(APPEND libraries ${through})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()
