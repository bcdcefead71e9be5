#!/bin/sh
# Peak memory (maximum resident set, from /usr/bin/time -v) and time of
# `life-pattern info` on hostile pattern files, each refused with one line:
# NUL bytes as .rle and as .lif, one endless comment line, endless comment
# lines, a Life 1.06 file repeating one cell, a gzip bomb and a macrocell
# file of leaves without end. The reader's memory should follow the pattern's
# cells and its line cap (for macrocell, the nodes a pattern within the
# limit needs), not the file's size.
# Usage: bench/pattern-tool-memory.sh [megabytes] [life-pattern]
#        (default 100 MB for each file, 1000 for the NUL files; build/life-pattern)
set -eu
cd "$(dirname "$0")/.."
megabytes=${1:-100}
tool=${2:-build/life-pattern}
[ -x "$tool" ] || { echo "no $tool: build it first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (the Debian package 'time')" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nul_megabytes=$((megabytes * 10))

head -c $((nul_megabytes * 1048576)) /dev/zero >"$work/nul.rle"
ln "$work/nul.rle" "$work/nul.lif"
{ printf '#C '; head -c $((megabytes * 1048576)) /dev/zero | tr '\0' c; printf '\nx = 1, y = 1\no!\n'; } \
    >"$work/comment.rle"
yes "#C $(head -c 1000 /dev/zero | tr '\0' c)" | head -c $((megabytes * 1048576)) >"$work/comments.rle"
{ printf '#Life 1.06\n'; yes '0 0' | head -c $((megabytes * 1048576)); } >"$work/repeats.lif"
# A gzip bomb: ten times the megabytes of blank lines, compressed to a
# thousandth of that.
head -c $((nul_megabytes * 1048576)) /dev/zero | tr '\0' '\n' | gzip -9 >"$work/bomb.rle.gz"
# A macrocell file of leaves without end.
{ printf '[M2]\n'; yes '*$' | head -c $((megabytes * 1048576)); } >"$work/leaves.mc"

printf '%-14s %8s %12s  %s\n' file MB "peak kB" "seconds, message"
for name in nul.rle nul.lif comment.rle comments.rle repeats.lif bomb.rle.gz leaves.mc; do
    size=$(($(stat -c %s "$work/$name") / 1048576))
    /usr/bin/time -v "$tool" info "$work/$name" >"$work/out" 2>"$work/err" || true
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/err")
    seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/err")
    message=$(grep -m1 -e '^life-pattern' -e '^name' "$work/err" "$work/out" | sed 's/^[^:]*://' |
        sed "s|$work/||")
    printf '%-14s %8s %12s  %s, %s\n' "$name" "$size" "$peak" "$seconds" "$message"
done
