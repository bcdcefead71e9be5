# The world library (src/world/): the grid, its cells as bits and their step, its text
# format, its undo and rewind history and the diagnostics, with no SDL include
# path and no SDL link, so programs that only need the world (tests,
# benchmarks, the build's tools) use it alone. Included
# by the game's project and by tools/ when that is configured on its own for
# the build machine.

# Flags every game source is held to: the handheld's compilers are gcc 4.x, so
# the game is C++98 without extensions and without a single warning.
set(LIFE_STRICT_FLAGS -pedantic-errors -Wall -Wextra -Werror ${LIFE_GAME_CPU_FLAGS})

# life_cxx98(<target>): the game's language and flags for a target's sources.
function(life_cxx98 target)
  set_target_properties(${target} PROPERTIES CXX_STANDARD 98 CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE ${LIFE_STRICT_FLAGS})
endfunction()

# The game's sources, one folder per library (world/, files/, patterns/,
# game/, desktop/); every library includes its headers by folder, from here.
get_filename_component(LIFE_GAME_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)

# life_world_library(<target> [EXCLUDE_FROM_ALL] [DEFINITIONS <definition>...]):
# the world library, its sources compiled with the given definitions (the
# step's variants: LIFE_PORTABLE_STEP, LIFE_STEP_WORD32).
function(life_world_library target)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "DEFINITIONS" ${ARGN})
  set(exclude "")
  if(ARG_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_library(${target} STATIC ${exclude}
    ${LIFE_GAME_SOURCE_DIR}/world/BitGrid.cpp
    ${LIFE_GAME_SOURCE_DIR}/world/Diagnostics.cpp
    ${LIFE_GAME_SOURCE_DIR}/world/History.cpp
    ${LIFE_GAME_SOURCE_DIR}/world/Rule.cpp
    ${LIFE_GAME_SOURCE_DIR}/world/World.cpp
    ${LIFE_GAME_SOURCE_DIR}/world/WorldFormat.cpp
  )
  target_include_directories(${target} PUBLIC ${LIFE_GAME_SOURCE_DIR})
  life_cxx98(${target})
  # The step's unit is part of the bit grid's header, so whoever links the
  # library sees the same settings.
  target_compile_definitions(${target} PUBLIC ${ARG_DEFINITIONS})
endfunction()
