#!/bin/sh
# Compiles every game source on its own, each header included alone, as C++98
# with every warning an error: the handheld's compilers are gcc 4.x.
# Usage: compile-cxx98.sh <compiler> <source-root> "<folder>..." [extra flags, e.g. SDL's]
# The folders lie under the source root (src/), which is the include path the
# game's sources are written against ("world/World.h").
set -eu
compiler=$1
source_root=$2
folders=$3
shift 3
failed=0
checked=0
for folder in $folders; do
    for file in "$source_root/$folder"/*.cpp "$source_root/$folder"/*.h; do
        [ -e "$file" ] || continue
        case "$file" in
        *.h) language=c++-header ;;
        *) language=c++ ;;
        esac
        if ! "$compiler" -std=c++98 -pedantic-errors -Wall -Wextra -Werror -fsyntax-only \
            -x "$language" -I"$source_root" "$@" "$file"; then
            echo "not C++98-clean under $compiler: $file" >&2
            failed=1
        fi
        checked=$((checked + 1))
    done
done
[ "$checked" -gt 0 ] || { echo "no sources found in $source_root ($folders)" >&2; exit 1; }
echo "$checked sources compile as C++98 under $compiler"
exit $failed
