#!/bin/sh
# Counts the ARM instructions of the game's frames on the handheld's kind of
# processor: the game's own code built for the ARMv4T as scripts/arm-check
# builds it (in build-arm/, against Debian's armel SDL unpacked into
# build-arm/sysroot/) and run under qemu-arm on SDL's dummy video driver, one
# instruction per logged block. bench/FrameDriver.cpp runs a whole worst frame
# (running, 3-pixel cells, the view full of the soup, the menu's options page
# open, the population changing), the same with the soup itself floating over
# the view as a pattern being placed instead of the menu, the view's frame
# alone and a generation
# alone; each count is the difference between 1 and 1 + <count> of them,
# divided by <count>, so that starting the game cancels out.
# Usage: bench/qemu-arm-frame.sh [count]    (default 4, some minutes; builds in build-arm/)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word per package
scripts/require-packages $LIFE_ARM_CHECK_PACKAGES
count=${1:-4}
build="build-arm"
scripts/arm-sysroot "$build/sysroot"
# The toolchain file counts only when the build folder is first configured.
toolchain=""
[ -f "$build/CMakeCache.txt" ] ||
    toolchain="-DCMAKE_TOOLCHAIN_FILE=cmake/arm-verify-toolchain.cmake"
# shellcheck disable=SC2086 # empty, or one word
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release $toolchain \
    -DLIFE_ARM_SYSROOT="$PWD/$build/sysroot" >/dev/null
cmake --build "$build" -j "$(nproc)" --target life_runtime life_frame_driver >/dev/null

# executed <frame|view|step> <count>: instructions of the whole run
executed() {
    qemu-arm -cpu arm926 -L "$build/sysroot" -singlestep -d exec,nochain -D /dev/fd/3 \
        "$build/bench/life_frame_driver" "$1" "$2" 3>&1 >/dev/null | grep -c '^Trace'
}

echo "ARM instructions, over $count after the first (game built as scripts/arm-check builds it):"
for kind in frame placing view step; do
    per=$((($(executed $kind $((count + 1))) - $(executed $kind 1)) / count))
    case $kind in
    frame) name="a whole worst frame" ;;
    placing) name="a frame with the soup floating" ;;
    view) name="the view's frame alone (3 px)" ;;
    *) name="a generation alone" ;;
    esac
    printf '  %-34s %10s\n' "$name" "$per"
done
