# The Debian packages each kind of work needs; sourced by the scripts beside it.
# shellcheck shell=sh
# Building and playing the desktop game.
LIFE_PLAY_PACKAGES="cmake make g++ libsdl1.2-dev libsdl-ttf2.0-dev libpixman-1-dev libpng-dev libx11-dev \
zlib1g-dev ttf-bitstream-vera"
# Building and running every test, including the headless window test and the
# check of the installed menu entry.
LIFE_TEST_PACKAGES="$LIFE_PLAY_PACKAGES clang googletest libgtest-dev libbenchmark-dev \
xvfb xauth xdotool imagemagick desktop-file-utils"
# Measuring the generation step: its benchmark and callgrind's instruction counts.
LIFE_BENCH_PACKAGES="$LIFE_PLAY_PACKAGES libbenchmark-dev valgrind"
# Counting the step's instructions on the handheld's kind of processor (ARM920T).
LIFE_ARM_BENCH_PACKAGES="g++-arm-linux-gnueabi qemu-user"
# Building the game and its tests for the emulated handheld (scripts/arm-check),
# and counting its frames' instructions there (bench/qemu-arm-frame.sh).
LIFE_ARM_CHECK_PACKAGES="cmake make googletest g++-arm-linux-gnueabi unzip imagemagick \
binutils-arm-linux-gnueabi qemu-user"
# What .ci/run adds: clang and its sanitizers' and fuzzers' runtime, and a
# load for the tests that must pass on a busy machine.
LIFE_CI_PACKAGES="clang libclang-rt-14-dev stress-ng"
