#!/bin/sh
# The desktop game in a real X window on a headless X server: held keys move
# the cursor and switch a cell, and change the speed and size in the menu
# (each checked on a screenshot), then q leaves with status 0; a second run
# leaves through the window's close button.
# Usage: window-test.sh <life binary> <runtime folder> <close-window tool> <artefact folder>
set -eu
life=$1
runtime=$2
close_window=$3
artefacts=$4
mkdir -p "$artefacts"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window test: $*" >&2
    exit 1
}

# A private X server on the first free display.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Starts the game in a copy of the runtime folder; sets game_pid and window.
start_game() {
    rm -rf "$work/run"
    mkdir -p "$work/run/saves"
    for folder in img font; do
        [ ! -d "$runtime/$folder" ] || cp -r "$runtime/$folder" "$work/run/"
    done
    (cd "$work/run" && exec "$life") 2>"$work/game.err" &
    game_pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Life$' | head -n 1)
    [ -n "$window" ] || fail "no window called Life appeared: $(cat "$work/game.err")"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.3
}

# Holds a key down long enough to span several 60 ms frames.
hold() {
    xdotool keydown --window "$window" "$1"
    sleep "$2"
    # The game may be gone by now (q ends it on the press).
    xdotool keyup --window "$window" "$1" 2>/dev/null || true
    sleep 0.2
}

# Waits for the game to end; sets status to its exit status.
finish() {
    status=0
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$game_pid" || status=$?
    game_pid=""
}

# Names a colour given as RRGGBB. The game draws in 16 bits, so full red
# shows as F80000 on a 24-bit server: allow for the lost low bits.
classify() {
    awk -v hex="$1" 'function v(s) { return index("0123456789ABCDEF", substr(s, 1, 1)) - 1 }
        BEGIN {
            r = v(substr(hex, 1)); g = v(substr(hex, 3)); b = v(substr(hex, 5))
            if (r >= 15 && g >= 15 && b >= 15) print "white"
            else if (r >= 15 && g == 0 && b == 0) print "red"
            else if (r == 0 && g == 0 && b == 0) print "black"
            else print hex
        }'
}

colour_at() {
    classify "$(convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6)"
}

# The number of separate dark runs in one screenshot row between two x
# positions: the bar strips show one dark square per step.
dark_runs() {
    convert "$1" -crop "$(($4 - $3))x1+$3+$2" +repage txt:- |
        awk 'NR > 1 { dark = $3 ~ /^#[0-3].[0-3].[0-3]./; if (dark && !before) runs++; before = dark }
            END { print runs + 0 }'
}

# The x positions of the red pixels of one screenshot row.
red_columns() {
    convert "$1" -crop "320x1+0+$2" +repage txt:- |
        awk -F'[,:]' '/#F[89A-F]0000/ { print $1 }'
}

start_game
shot="$artefacts/window.png"
# The first frames may take a moment on a busy machine.
for _ in $(seq 50); do
    import -window "$window" "$work/start.png"
    [ "$(colour_at "$work/start.png" 143 109)" = red ] && break
    sleep 0.1
done
[ "$(colour_at "$work/start.png" 143 109)" = red ] ||
    fail "the cursor frame does not start at (143, 109)"

hold Right 0.35
hold space 0.12
import -window "$window" "$shot"
left=$(red_columns "$shot" 110 | head -n 1)
[ -n "$left" ] || fail "no cursor frame on the screenshot"
moved=$(((left - 143) / 6))
[ "$left" -gt 143 ] && [ $(((left - 143) % 6)) -eq 0 ] ||
    fail "the cursor frame stands at x = $left, not on a cell to the right of 143"
[ "$(colour_at "$shot" $((left + 4)) 113)" = black ] ||
    fail "the cell under the cursor was not switched on"
echo "cursor moved $moved cells right and switched its cell on (screenshot: $shot)"

# The menu: speed up one step (3 to 4) and the cells one size smaller
# (zoom 1 to 2), then read the bars' widths off the options page, which
# stands against the right edge: its left edge is at 320 - 150.
hold r 0.13
hold Right 0.13
hold Down 0.13
hold Right 0.13
menu_shot="$artefacts/menu.png"
import -window "$window" "$menu_shot"
speed_steps=$(dark_runs "$menu_shot" 65 245 300)
size_steps=$(dark_runs "$menu_shot" 85 245 300)
[ "$speed_steps" -eq 5 ] || fail "the speed bar shows $speed_steps steps, not 5 (speed 4)"
[ "$size_steps" -eq 3 ] || fail "the size bar shows $size_steps steps, not 3 (zoom 2)"
echo "the menu's bars show speed 4 and zoom 2 (screenshot: $menu_shot)"

hold q 0.12
finish
[ "$status" -eq 0 ] || fail "q ended the game with status $status"
[ "$(cat "$work/game.err")" = "ERROR (Game, Line 343): Could not open file 'saves/savegame1.sav' for reading." ] ||
    fail "expected exactly the missing slot 1's line on standard error, got: $(cat "$work/game.err")"

start_game
"$close_window" "$window"
finish
[ "$status" -eq 0 ] || fail "the close button ended the game with status $status"
echo "q and the close button both leave with status 0"
