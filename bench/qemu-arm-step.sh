#!/bin/sh
# Counts the ARM instructions that one generation of the benchmark's soup costs
# on the handheld's kind of processor: the step driver compiled for the ARM920T
# (ARMv4T, so 32-bit words of cells) and run under qemu-arm,
# one instruction per logged block. Planting the soup cancels out: each count
# is the difference between 1 and 1 + <generations> generations. The last row
# is the step with the fate watch fed every generation (src/play/FateWatch.h).
# Usage: bench/qemu-arm-step.sh [generations]    (default 10, some minutes; builds in build-arm/)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word per package
scripts/require-packages $LIFE_ARM_BENCH_PACKAGES
generations=${1:-10}
out=build-arm
mkdir -p "$out"
cxx="arm-linux-gnueabi-g++ -mcpu=arm920t -marm -O2"
# The world library's sources (cmake/WorldLibrary.cmake), which need no SDL.
objects=""
for source in BitGrid Diagnostics History Rule World WorldFormat; do
    $cxx -std=c++98 -pedantic-errors -Wall -Wextra -Werror -Isrc -c "src/world/$source.cpp" \
        -o "$out/$source.o"
    objects="$objects $out/$source.o"
done
$cxx -std=c++98 -pedantic-errors -Wall -Wextra -Werror -Isrc -c src/play/FateWatch.cpp \
    -o "$out/FateWatch.o"
objects="$objects $out/FateWatch.o"
$cxx -std=c++17 -Wall -Wextra -Werror -Isrc -Itests -c bench/StepDriver.cpp -o "$out/StepDriver.o"
# shellcheck disable=SC2086 # one word per object
$cxx -static "$out/StepDriver.o" $objects -o "$out/life_step_driver"

# executed <fast|reference|watched> <generations>: instructions of the whole run
executed() {
    qemu-arm -singlestep -d exec,nochain -D /dev/fd/3 "$out/life_step_driver" "$1" "$2" \
        3>&1 >/dev/null | grep -c '^Trace'
}

echo "ARM instructions per generation over generations 2 to $((generations + 1)) of the soup:"
for kind in reference fast watched; do
    per=$((($(executed $kind $((generations + 1))) - $(executed $kind 1)) / generations))
    case $kind in
    fast) fast=$per
        printf '  %-34s %10s   %s times fewer\n' "World::step (32-bit words)" "$per" \
        "$(awk "BEGIN { printf \"%.1f\", $reference / $per }")" ;;
    watched) printf '  %-34s %10s   %s %% more\n' "World::step and the fate watch" "$per" \
        "$(awk "BEGIN { printf \"%.1f\", 100 * ($per - $fast) / $fast }")" ;;
    *) reference=$per
       printf '  %-34s %10s\n' "reference (cell by cell)" "$per" ;;
    esac
done
