#!/bin/sh
# Compiles every game source on its own, each header included alone, as C++98
# with every warning an error: the handheld's compilers are gcc 4.x.
# Usage: compile-cxx98.sh <compiler> <source-dir> [extra flags, e.g. SDL's]
set -eu
compiler=$1
source_dir=$2
shift 2
failed=0
checked=0
for file in "$source_dir"/*.cpp "$source_dir"/*.h; do
    [ -e "$file" ] || continue
    case "$file" in
    *.h) language=c++-header ;;
    *) language=c++ ;;
    esac
    if ! "$compiler" -std=c++98 -pedantic-errors -Wall -Wextra -Werror -fsyntax-only \
        -x "$language" -I"$source_dir" "$@" "$file"; then
        echo "not C++98-clean under $compiler: $file" >&2
        failed=1
    fi
    checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "no sources found in $source_dir" >&2; exit 1; }
echo "$checked sources compile as C++98 under $compiler"
exit $failed
