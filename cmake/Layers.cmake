# One folder of a layer (engine/core, korvane/Tweening, game/hole) is one shared library named
# <layer>_<folder>, built from every source file below it. Its CMakeLists.txt calls
# layer_library() and names what it links.
#
# TOOLS_ONLY keeps the library out of the layer's list, so layer_libraries_up_to never hands it to
# the game: code only the tools run (the scene-file editor) does not ship with the game. Whatever
# needs such a library (a tool, the tests of it) links it by name.

function(layer_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TOOLS_ONLY" "" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder of headers only still gets a library, so the targets above it link the same way.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers_only.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(NOT arg_TOOLS_ONLY)
    string(REGEX MATCH "^[a-z]+" layer ${target})
    set_property(GLOBAL APPEND PROPERTY LAYER_LIBRARIES_${layer} ${target})
  endif()
endfunction()

function(layer_add_areas layer)
  file(GLOB areas LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${layer}/*)
  foreach(area ${areas})
    if(EXISTS ${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()

# The libraries of a layer and of every layer below it, for test and application executables.
function(layer_libraries_up_to layer out)
  get_property(engine GLOBAL PROPERTY LAYER_LIBRARIES_engine)
  get_property(korvane GLOBAL PROPERTY LAYER_LIBRARIES_korvane)
  get_property(game GLOBAL PROPERTY LAYER_LIBRARIES_game)
  if(layer STREQUAL "engine")
    set(${out} ${engine} PARENT_SCOPE)
  elseif(layer STREQUAL "korvane")
    set(${out} ${engine} ${korvane} PARENT_SCOPE)
  else()
    set(${out} ${engine} ${korvane} ${game} PARENT_SCOPE)
  endif()
endfunction()
