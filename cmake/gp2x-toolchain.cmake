# Builds the game for the GP2X itself, with a handheld toolchain: gcc 4.x for
# the ARM920T (ARMv4T, no FPU), e.g. the arm-open2x-linux- tools, with static
# SDL 1.2 and SDL_ttf 2.0 under one prefix. The game is linked statically, so
# it needs none of the handheld's own libraries.
#
#   cmake -S . -B build-gp2x -DCMAKE_TOOLCHAIN_FILE=cmake/gp2x-toolchain.cmake \
#         -DGP2X_PREFIX=<folder with include/SDL/ and lib/libSDL.a>
#   cmake --build build-gp2x
#
# Settings (cache variables):
#   GP2X_TOOL_PREFIX     the tools' name prefix, with their folder when they
#                        are not on PATH (default: arm-open2x-linux-)
#   GP2X_PREFIX          the folder whose include/ and lib/ hold SDL's and
#                        SDL_ttf's headers (include/SDL/) and static libraries
#   GP2X_CPU_FLAGS       processor and floating-point flags for every source;
#                        the float flag must match how the toolchain's C
#                        library was built (default: -mcpu=arm920t -msoft-float)
#   GP2X_LINK_LIBRARIES  what the static SDL and SDL_ttf need after them on
#                        the link line (default: -lfreetype -lz -lpthread -lm -ldl)
#
# The test suite needs a C++17 compiler and GoogleTest, which gcc 4.x cannot
# build, so it is off here; scripts/arm-check runs it on an emulated ARM.
#
# Release packaging hook: this file sets GP2X, and CMAKE_STRIP to the
# toolchain's strip. The packaging (a stripped static life.gpe and its zip)
# belongs beside the `life` target, under if(GP2X).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GP2X TRUE)

set(GP2X_TOOL_PREFIX "arm-open2x-linux-" CACHE STRING
    "Name prefix of the handheld toolchain's tools, with their folder if not on PATH")
set(GP2X_PREFIX "" CACHE PATH "Folder with SDL's and SDL_ttf's headers and static libraries")
set(GP2X_CPU_FLAGS "-mcpu=arm920t -msoft-float" CACHE STRING
    "Processor and floating-point flags for every source")
set(GP2X_LINK_LIBRARIES "-lfreetype -lz -lpthread -lm -ldl" CACHE STRING
    "Libraries the static SDL and SDL_ttf need after them")
# Compiler checks run in projects of their own, which see only these settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
  GP2X_TOOL_PREFIX GP2X_PREFIX GP2X_CPU_FLAGS GP2X_LINK_LIBRARIES)

get_property(_gp2x_in_check GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT _gp2x_in_check AND NOT EXISTS "${GP2X_PREFIX}/include/SDL/SDL.h")
  message(FATAL_ERROR "Set GP2X_PREFIX to the folder that holds include/SDL/SDL.h and "
                      "lib/libSDL.a for the handheld (now '${GP2X_PREFIX}').")
endif()

set(CMAKE_C_COMPILER "${GP2X_TOOL_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${GP2X_TOOL_PREFIX}g++")
set(CMAKE_STRIP "${GP2X_TOOL_PREFIX}strip" CACHE FILEPATH "The handheld toolchain's strip")

set(CMAKE_C_FLAGS_INIT "${GP2X_CPU_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${GP2X_CPU_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -L${GP2X_PREFIX}/lib")
set(CMAKE_C_STANDARD_LIBRARIES_INIT "${GP2X_LINK_LIBRARIES}")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "${GP2X_LINK_LIBRARIES}")
# The compiler checks build a library, so they need none of SDL's libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Headers and libraries from the prefix only (static ones), programs from the
# machine.
set(CMAKE_FIND_ROOT_PATH "${GP2X_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

set(LIFE_PLATFORM handheld CACHE STRING "Target machine: desktop or handheld")
set(LIFE_BUILD_TESTS OFF CACHE BOOL "Build the test suite")
