#!/bin/sh
# Counts with callgrind the instructions that one generation of the benchmark's
# soup costs, for the cell-by-cell reference, World::step and the bit grid's
# step, each build of them compiled alike: as configured (SSE2 where the
# compiler has it), with this machine's words, and with the handheld's 32-bit
# words. Only the stepping is counted, not planting the soup.
# Usage: bench/callgrind-bitstep.sh [generations]    (default 1000; builds in build-callgrind/)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086 # one word per package
scripts/require-packages $LIFE_BENCH_PACKAGES
generations=${1:-1000}
build="build-callgrind"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLIFE_BUILD_TESTS=OFF \
    -DLIFE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target life_bitstep_driver life_bitstep_driver_portable \
    life_bitstep_driver_portable32 >/dev/null

# per_generation <driver> bits|words|reference: instructions per generation
per_generation() {
    case $2 in
    bits) run=runBitGenerations ;;
    words) run=runWorldGenerations ;;
    *) run=runReferenceGenerations ;;
    esac
    collected=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        --toggle-collect="*$run*" "$build/bench/$1" "$2" "$generations" 2>&1 >/dev/null |
        sed -n 's/.*Collected : *\([0-9][0-9]*\).*/\1/p')
    [ -n "$collected" ] || { echo "callgrind counted nothing for $1 $2" >&2; exit 1; }
    echo $((collected / generations))
}

echo "instructions per generation over the first $generations generations of the soup:"
reference=$(per_generation life_bitstep_driver reference)
printf '  %-40s %10s\n' "reference (cell by cell)" "$reference"
for driver in life_bitstep_driver life_bitstep_driver_portable life_bitstep_driver_portable32; do
    case $driver in
    *_portable) build_name="machine words" ;;
    *_portable32) build_name="32-bit words" ;;
    *) build_name="as built" ;;
    esac
    for kind in words bits; do
        case $kind in
        words) name="World::step, $build_name" ;;
        *) name="BitGrid::step, $build_name" ;;
        esac
        fast=$(per_generation $driver $kind)
        printf '  %-40s %10s   %s times fewer\n' "$name" "$fast" \
            "$(awk "BEGIN { printf \"%.1f\", $reference / $fast }")"
    done
done
