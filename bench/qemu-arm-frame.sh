#!/bin/sh
# Counts the ARM instructions of the game's frames on the handheld's kind of
# processor: the game's own code built for the ARMv4T as scripts/arm-check
# builds it (in build-arm/, against Debian's armel SDL unpacked into
# build-arm/sysroot/) and run under qemu-arm on SDL's dummy video driver, one
# instruction per logged block. bench/FrameDriver.cpp runs a whole worst frame
# (running, 3-pixel cells, the view full of the soup, the menu's options page
# open, the population changing), the same with the soup itself floating over
# the view as a pattern being placed instead of the menu, the same with the
# graph page open instead of the options page (its plot full), the view's frame
# alone and a generation
# alone; each count is the difference between 1 and 1 + <count> of them,
# divided by <count>, so that starting the game cancels out. Then the worst
# frame at each size from 3 pixels down (3, 2 and 1 pixel cells, a pixel for
# 2 x 2 and for 4 x 4 cells), all in one run of the game: <count> frames at
# each, counted between the marks the driver leaves in qemu's log. And the
# frames while the fate watch finds where a repeat began (blinkers over the
# world, a diehard dying among them), each counted between marks: the worst
# of them, and the last, which tells the fate.
# Usage: bench/qemu-arm-frame.sh [count [kind...]]
#   count  frames counted (default 4; some minutes a kind; builds in build-arm/)
#   kind   frame, placing, graph, view, step, sizes or settling (default all
#          seven)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word per package
scripts/require-packages $LIFE_ARM_CHECK_PACKAGES
count=${1:-4}
[ $# -eq 0 ] || shift
kinds=${*:-frame placing graph view step sizes settling}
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

# marked <kind>: the instructions between each pair of the driver's marks, one
# line each: the trace lines between them, which -strace logs among them.
marked() {
    qemu-arm -cpu arm926 -L "$build/sysroot" -singlestep -strace -d exec,nochain -D /dev/fd/3 \
        "$build/bench/life_frame_driver" "$1" "$count" 3>&1 >/dev/null |
        awk '/^Trace/ { n++; next }
             /life-frame-driver-mark/ { if (open) print n; open = !open; n = 0 }'
}

echo "ARM instructions, over $count after the first (game built as scripts/arm-check builds it):"
for kind in $kinds; do
    if [ "$kind" = sizes ]; then
        set -- "3 px" "2 px" "1 px" "2x2 cells a pixel" "4x4 cells a pixel"
        for instructions in $(marked sizes); do
            printf '  %-40s %10s\n' "a whole worst frame, $1" $((instructions / count))
            shift
        done
        [ $# -eq 0 ] || { echo "the driver's run ended early" >&2; exit 1; }
        continue
    fi
    if [ "$kind" = settling ]; then
        # The last frame counted tells the fate, and renders its message.
        marked settling | awk '{ if (n > 0 && last > worst) worst = last; n++; last = $1 }
            END { printf "  %-40s %10s\n", "the worst of " n - 1 " frames while settling", worst
                  printf "  %-40s %10s\n", "the frame that tells the fate", last }'
        continue
    fi
    per=$((($(executed "$kind" $((count + 1))) - $(executed "$kind" 1)) / count))
    case $kind in
    frame) name="a whole worst frame" ;;
    placing) name="a frame with the soup floating" ;;
    graph) name="a frame with the graph page open" ;;
    view) name="the view's frame alone (3 px)" ;;
    *) name="a generation alone" ;;
    esac
    printf '  %-40s %10s\n' "$name" "$per"
done
