#!/bin/sh
# Counts with callgrind the instructions that one generation of the benchmark's
# soup costs: World::step as built by default (128-bit SSE2 units of cells where
# the compiler has SSE2), on this machine's words and on the handheld's 32-bit
# words, and the cell-by-cell reference, all built alike. Only the stepping is
# counted, not planting the soup.
# Usage: bench/callgrind-step.sh [generations]    (default 1000; builds in build-callgrind/)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word per package
scripts/require-packages $LIFE_BENCH_PACKAGES
generations=${1:-1000}
build="build-callgrind"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLIFE_BUILD_TESTS=OFF \
    -DLIFE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target life_step_driver life_step_driver_portable \
    life_step_driver_portable32 >/dev/null

# per_generation <driver> fast|reference: instructions per generation
per_generation() {
    case $2 in
    fast) run=runWorldGenerations ;;
    *) run=runReferenceGenerations ;;
    esac
    collected=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        --toggle-collect="*$run*" "$build/bench/$1" "$2" "$generations" 2>&1 >/dev/null |
        sed -n 's/.*Collected : *\([0-9][0-9]*\).*/\1/p')
    [ -n "$collected" ] || { echo "callgrind counted nothing for $1 $2" >&2; exit 1; }
    echo $((collected / generations))
}

echo "instructions per generation over the first $generations generations of the soup:"
reference=$(per_generation life_step_driver reference)
printf '  %-34s %10s\n' "reference (cell by cell)" "$reference"
for driver in life_step_driver life_step_driver_portable life_step_driver_portable32; do
    case $driver in
    *_portable) name="World::step, machine words" ;;
    *_portable32) name="World::step, 32-bit words" ;;
    *) name="World::step as built" ;;
    esac
    fast=$(per_generation $driver fast)
    printf '  %-34s %10s   %s times fewer\n' "$name" "$fast" \
        "$(awk "BEGIN { printf \"%.1f\", $reference / $fast }")"
done
