# The folder the game reads at run time, relative to its working directory,
# staged in the build tree beside the game:
#   img/               the pictures, drawn by tools/make-pictures; the
#                      rules show the controls of LIFE_PLATFORM
#   font/VeraMono.ttf  from Debian's ttf-bitstream-vera, its licence beside it
#                      in font/COPYRIGHT
#   saves/             the save slots; slot 1 starts as the starter world and is
#                      never overwritten once it exists
#   patterns/          the pattern library, copied from patterns/ in the sources
#                      with its sub-folders, one a kind of pattern
#
# The tools run on the build machine. A native build builds them here. A cross
# build (CMAKE_CROSSCOMPILING) configures tools/ again as a project of its own
# with the host's default compilers (ExternalProject, in host-tools/), unless
# LIFE_PICTURE_TOOL and LIFE_STARTER_WORLD_TOOL name host-built tools already.

set(LIFE_FONT_DIR "/usr/share/fonts/truetype/ttf-bitstream-vera" CACHE PATH
  "Folder with the Bitstream Vera fonts (Debian package ttf-bitstream-vera)")
set(LIFE_FONT_LICENSE "/usr/share/doc/ttf-bitstream-vera/copyright" CACHE FILEPATH
  "The Bitstream Vera licence shipped beside the font")
set(LIFE_PICTURE_TOOL "" CACHE FILEPATH "A make-pictures built for this machine (empty: build it)")
set(LIFE_STARTER_WORLD_TOOL "" CACHE FILEPATH
  "A make-starter-world built for this machine (empty: build it)")

foreach(font Vera.ttf VeraBd.ttf VeraMono.ttf)
  if(NOT EXISTS "${LIFE_FONT_DIR}/${font}")
    message(FATAL_ERROR "${LIFE_FONT_DIR}/${font} is missing: install ttf-bitstream-vera "
      "or set LIFE_FONT_DIR")
  endif()
endforeach()
if(NOT EXISTS "${LIFE_FONT_LICENSE}")
  message(FATAL_ERROR "${LIFE_FONT_LICENSE} is missing: install ttf-bitstream-vera "
    "or set LIFE_FONT_LICENSE")
endif()

if(LIFE_PICTURE_TOOL AND LIFE_STARTER_WORLD_TOOL)
  set(picture_tool "${LIFE_PICTURE_TOOL}")
  set(starter_tool "${LIFE_STARTER_WORLD_TOOL}")
  set(tool_targets "")
elseif(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools)
  set(picture_tool "$<TARGET_FILE:make-pictures>")
  set(starter_tool "$<TARGET_FILE:make-starter-world>")
  set(tool_targets make-pictures make-starter-world)
else()
  include(ExternalProject)
  set(host_tools "${CMAKE_BINARY_DIR}/host-tools")
  ExternalProject_Add(life_host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}/tools"
    BINARY_DIR "${host_tools}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${host_tools}/make-pictures" "${host_tools}/make-starter-world")
  set(picture_tool "${host_tools}/make-pictures")
  set(starter_tool "${host_tools}/make-starter-world")
  set(tool_targets life_host_tools "${picture_tool}" "${starter_tool}")
endif()

# Remember the platform in a file that changes only with it, so switching
# LIFE_PLATFORM draws the rules again.
set(platform_stamp "${CMAKE_BINARY_DIR}/runtime-platform.txt")
set(stamped "")
if(EXISTS "${platform_stamp}")
  file(READ "${platform_stamp}" stamped)
endif()
if(NOT stamped STREQUAL LIFE_PLATFORM)
  file(WRITE "${platform_stamp}" "${LIFE_PLATFORM}")
endif()

set(picture_names MenuBackground Rules SelectingRules Options LoadGame SaveGame Patterns Graph PatternInfo
  New SpeedImage SizeImage Arrow)
set(pictures "")
foreach(name ${picture_names})
  list(APPEND pictures "${CMAKE_BINARY_DIR}/img/${name}.bmp")
endforeach()
add_custom_command(OUTPUT ${pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/img"
  COMMAND ${picture_tool} --controls ${LIFE_PLATFORM} --font-dir "${LIFE_FONT_DIR}"
          --out "${CMAKE_BINARY_DIR}/img"
  DEPENDS ${tool_targets} "${platform_stamp}" "${LIFE_FONT_DIR}/Vera.ttf"
          "${LIFE_FONT_DIR}/VeraBd.ttf"
  COMMENT "Drawing the pictures for the ${LIFE_PLATFORM} build"
  VERBATIM)

set(font_files "${CMAKE_BINARY_DIR}/font/VeraMono.ttf" "${CMAKE_BINARY_DIR}/font/COPYRIGHT")
add_custom_command(OUTPUT ${font_files}
  COMMAND ${CMAKE_COMMAND} -E copy "${LIFE_FONT_DIR}/VeraMono.ttf" "${CMAKE_BINARY_DIR}/font/VeraMono.ttf"
  COMMAND ${CMAKE_COMMAND} -E copy "${LIFE_FONT_LICENSE}" "${CMAKE_BINARY_DIR}/font/COPYRIGHT"
  DEPENDS "${LIFE_FONT_DIR}/VeraMono.ttf" "${LIFE_FONT_LICENSE}"
  COMMENT "Copying the font and its licence"
  VERBATIM)

set(starter_world "${CMAKE_BINARY_DIR}/starter/savegame1.sav")
add_custom_command(OUTPUT "${starter_world}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/starter"
  COMMAND ${starter_tool} "${starter_world}"
  DEPENDS ${tool_targets}
  COMMENT "Writing the starter world"
  VERBATIM)

# The library's files by their paths under patterns/, its sub-folders (one a
# kind of pattern) kept. Patterns the player saved there stay; library files
# are copied over again.
file(GLOB_RECURSE library_patterns RELATIVE "${PROJECT_SOURCE_DIR}/patterns" CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/patterns/*.rle")
set(staged_patterns "")
foreach(name ${library_patterns})
  set(source "${PROJECT_SOURCE_DIR}/patterns/${name}")
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/patterns/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${CMAKE_BINARY_DIR}/patterns/${name}"
    DEPENDS "${source}"
    VERBATIM)
  list(APPEND staged_patterns "${CMAKE_BINARY_DIR}/patterns/${name}")
endforeach()

# Runs in every build, but fills only an empty slot 1.
add_custom_target(life_runtime ALL
  COMMAND ${CMAKE_COMMAND} -DSTARTER=${starter_world} -DSAVES=${CMAKE_BINARY_DIR}/saves
          -P "${PROJECT_SOURCE_DIR}/cmake/StageSave.cmake"
  DEPENDS ${pictures} ${font_files} "${starter_world}" ${staged_patterns}
  COMMENT "Staging the runtime folder"
  VERBATIM)

# The handheld launcher's icon; not part of the default build.
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/life.png"
  COMMAND ${picture_tool} --icon "${CMAKE_BINARY_DIR}/life.png"
  DEPENDS ${tool_targets}
  COMMENT "Drawing the launcher icon"
  VERBATIM)
add_custom_target(life_icon DEPENDS "${CMAKE_BINARY_DIR}/life.png")
