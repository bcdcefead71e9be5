# The verification build of the handheld's code on a PC: Debian's armel cross
# compiler (soft-float EABI), Debian's armel SDL in a sysroot made by
# scripts/arm-sysroot, and every program run under qemu's user-mode ARM
# emulator. scripts/arm-check drives it.
#
# The game's own code is compiled for the handheld's processor (ARMv4T, tuned
# for the ARM920T) through LIFE_GAME_CPU_FLAGS. GoogleTest, the tests and
# Debian's armel libraries are built for armel's own baseline (ARMv5TE), so the
# emulator plays an ARM926; this proves the game's code, not a device binary
# (cmake/gp2x-toolchain.cmake builds that).
#
# Settings:
#   LIFE_ARM_SYSROOT    the sysroot folder (default: build-arm/sysroot beside
#                       the sources, where scripts/arm-check makes it)
#   LIFE_ARM_TOOL_PREFIX  the cross tools' prefix (default: arm-linux-gnueabi-)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(LIFE_ARM_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-arm/sysroot" CACHE PATH
    "armel sysroot with SDL 1.2 and SDL_ttf (made by scripts/arm-sysroot)")
set(LIFE_ARM_TOOL_PREFIX "arm-linux-gnueabi-" CACHE STRING "Prefix of the armel cross tools")
get_filename_component(LIFE_ARM_SYSROOT "${LIFE_ARM_SYSROOT}" ABSOLUTE)
# Compiler checks run in projects of their own, which see only these settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LIFE_ARM_SYSROOT LIFE_ARM_TOOL_PREFIX)

if(NOT EXISTS "${LIFE_ARM_SYSROOT}/usr/include/SDL/SDL.h")
  message(FATAL_ERROR "No armel sysroot in ${LIFE_ARM_SYSROOT}: make it with "
                      "scripts/arm-sysroot, or let scripts/arm-check do everything.")
endif()

set(CMAKE_C_COMPILER "${LIFE_ARM_TOOL_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${LIFE_ARM_TOOL_PREFIX}g++")
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)

# The compiler brings its own C and C++ libraries; the sysroot adds SDL and
# what it loads. Headers and libraries come from there only, programs from the
# machine.
set(CMAKE_FIND_ROOT_PATH "${LIFE_ARM_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SDL's libraries name theirs by file name only; the linker finds them here.
# PulseAudio keeps its private libraries in a folder of their own.
set(_life_arm_libs "${LIFE_ARM_SYSROOT}/lib/arm-linux-gnueabi"
    "${LIFE_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi"
    "${LIFE_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi/pulseaudio")
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
foreach(_life_dir IN LISTS _life_arm_libs)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${_life_dir}")
endforeach()

# Tests, and test discovery at build time, run under the emulator; -L makes
# the sysroot the programs' root for the loader and their libraries.
find_program(LIFE_QEMU_ARM NAMES qemu-arm qemu-arm-static
  DOC "qemu's user-mode ARM emulator (Debian's qemu-user or qemu-user-static)")
if(NOT LIFE_QEMU_ARM)
  message(FATAL_ERROR "qemu-arm not found: install qemu-user (scripts/arm-check does)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${LIFE_QEMU_ARM};-cpu;arm926;-L;${LIFE_ARM_SYSROOT}")

# The game as the handheld has it, its own code for the handheld's processor.
set(LIFE_PLATFORM handheld CACHE STRING "Target machine: desktop or handheld")
set(LIFE_GAME_CPU_FLAGS "-march=armv4t;-mtune=arm920t" CACHE STRING
    "Compile flags for the game's own code only")
