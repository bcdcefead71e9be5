#!/bin/sh
# The desktop game as a player meets it, in real X windows on a large headless
# X server (2560 x 1600, so the default window is 4 times the game's size):
#   - the command line: --help, --version, a bad option, no runtime folder;
#   - the window's size for --scale 2 and 3 and by default, each game pixel an
#     exact block of window pixels;
#   - started from another folder, with its files beside the executable: a
#     held key moves the cursor, three quick taps move it three cells,
#     tapped keys switch a cell and work the menu's
#     speed and size; a click switches the cell it hits
#     (seen on a screenshot and in a save made with the mouse); a fast drag
#     draws an unbroken line; a glider drawn, run and rewound (Backspace)
#     shows the view as before the run; Esc opens the menu; the wheel changes
#     the size, and after it 0 shows the whole world;
#     q leaves with status 0, and so does the window's close button;
#   - installed into a scratch prefix: the files (the pattern library among
#     them) and the menu entry are there, and the game starts with the starter
#     world in a scratch data folder and saves there, a world and a pattern
#     under the name typed for it.
# The test never waits a fixed time: after each input it waits for what the
# input does (a pixel, a bar, a file, the game's end) for up to a minute, so
# that it passes on a machine busy with other work, and the checks look below
# the top bar, where the start-up message may still stand.
# Usage: window-test.sh <life binary> <build folder> <close-window tool> <artefact folder> <cmake>
set -eu
life=$1
build=$2
close_window=$3
artefacts=$4
cmake=$5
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

# Runs a check until it passes, for up to a minute: a busy machine may hold
# the game or the X server for seconds. Fails when it never does.
await() {
    deadline=$(($(date +%s) + 60))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# --- The command line -------------------------------------------------------

"$life" --help >"$work/help" || fail "--help ended with status $?"
for word in "Usage: life" "--scale N" "--version" "Esc" "F11" "wheel"; do
    grep -q -e "$word" "$work/help" || fail "--help does not mention '$word'"
done
"$life" --version >"$work/version" || fail "--version ended with status $?"
grep -qx 'life [0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*' "$work/version" ||
    fail "--version printed '$(cat "$work/version")'"
status=0
"$life" --bogus 2>"$work/bogus" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
[ "$(cat "$work/bogus")" = "life: unknown option '--bogus' (see life --help)" ] ||
    fail "an unknown option said: $(cat "$work/bogus")"

mkdir -p "$work/alone/bin" "$work/elsewhere"
cp "$life" "$work/alone/bin/life"
status=0
(cd "$work/elsewhere" && exec "$work/alone/bin/life") 2>"$work/alone.err" || status=$?
[ "$status" -eq 1 ] || fail "without its files the game ended with status $status, not 1"
expected="life: cannot find the game's files (img/ and font/); looked in '$work/elsewhere', '$work/alone/bin' and '$work/alone/share/life'"
[ "$(cat "$work/alone.err")" = "$expected" ] ||
    fail "without its files the game said: $(cat "$work/alone.err")"
echo "--help, --version, a bad option and a missing runtime folder answer as they should"

# --- The window -------------------------------------------------------------

Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# A runtime folder with the game beside its files and an empty saves/.
mkdir -p "$work/run/saves"
cp "$life" "$work/run/life"
for folder in img font; do
    cp -r "$build/$folder" "$work/run/"
done

# Starts a game from the folder $work/elsewhere, which holds none of its files,
# with the settings in $game_env added to its environment; sets game_pid,
# window and scale (window pixels per game pixel).
# Usage: start_game <executable> [option...]
game_env=""
start_game() {
    executable=$1
    shift
    # shellcheck disable=SC2086 # one word per setting
    (cd "$work/elsewhere" && exec env $game_env "$executable" "$@") 2>"$work/game.err" &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Life$' | head -n 1)
    [ -n "$window" ] || fail "no window called Life appeared: $(cat "$work/game.err")"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
    scale=$((width / 320))
}

# Taps a key: pressed and let go at once, as a player taps it. The game counts
# a key let go before its next frame as one press, wherever its frames fall,
# while a direction held past 150 ms repeats: a tap is the one press whose
# effect does not hang on how busy the machine is. The keys go through the X
# server's test extension to the focused window, as real ones do: SDL loses a
# key press sent to the window directly after a mouse click.
tap() {
    xdotool key --delay 0 "$1"
}

gone() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# Waits for the game to end; sets status to its exit status.
finish() {
    status=0
    await gone || true
    wait "$game_pid" || status=$?
    game_pid=""
}

quit() {
    tap q
    finish
    [ "$status" -eq 0 ] || fail "q ended the game with status $status"
}

shoot() {
    import -window "$window" "$1"
}

# The window pixel in the middle of game pixel $1 (either axis).
at() {
    echo $(($1 * scale + scale / 2))
}

# Clicks at game pixel ($1, $2).
click() {
    xdotool mousemove --window "$window" "$(at "$1")" "$(at "$2")" click 1
}

# The view's pixels (the window below the top bar) on screenshot $1, as one
# checksum.
view_sum() {
    convert "$1" -crop "$((320 * scale))x$((220 * scale))+0+$((20 * scale))" +repage rgb:- |
        md5sum
}

# Whether a fresh screenshot's view differs from checksum $1.
view_differs() {
    shoot "$work/now.png"
    [ "$(view_sum "$work/now.png")" != "$1" ]
}

# Runs the input "$@" (tap, click, or an xdotool command) and waits until the
# view shows its effect: a menu page opened or closed, its arrow moved, the
# cells resized. The game stands still meanwhile, so nothing else changes it.
changing() {
    shoot "$work/before.png"
    sum=$(view_sum "$work/before.png")
    "$@"
    await view_differs "$sum"
}

# The colours of a row or column of window pixels, one name per run with its
# length: "white:3 red:8 white:1". The game draws in 16 bits and the window
# widens them, so white, black and full red come out exact.
# Usage: runs <screenshot> row <y> <x0> <x1> | runs <screenshot> column <x> <y0> <y1>
runs() {
    if [ "$2" = row ]; then
        geometry="$(($5 - $4))x1+$4+$3"
    else
        geometry="1x$(($5 - $4))+$3+$4"
    fi
    convert "$1" -crop "$geometry" +repage txt:- |
        awk 'NR > 1 {
                hex = substr($3, 2, 6)
                if (hex == "FFFFFF") c = "white"; else if (hex == "000000") c = "black"
                else if (hex == "FF0000") c = "red"; else c = hex
                if (c != last && n > 0) { printf "%s%s:%d", sep, last, n; sep = " "; n = 0 }
                last = c; n++
            }
            END { if (n > 0) printf "%s%s:%d", sep, last, n; print "" }'
}

colour_at() {
    runs "$1" row "$(at "$3")" "$(at "$2")" "$(($(at "$2") + 1))" | sed 's/:1$//'
}

# Whether game pixel ($2, $3) shows colour $1 on a fresh screenshot $4.
shows() {
    shoot "$4"
    [ "$(colour_at "$4" "$2" "$3")" = "$1" ]
}

# The steps an options page's bar shows on a screenshot: one dark square per
# step on the bar's row (the page stands against the right edge from x 170).
# Usage: bar_steps <screenshot> speed|size
bar_steps() {
    [ "$2" = speed ] && row=65 || row=85
    runs "$1" row "$(at "$row")" "$((245 * scale))" "$((300 * scale))" | tr ' ' '\n' |
        grep -c -E '^(black|[0-3].[0-3].[0-3].):'
}

# Whether a fresh screenshot $3 shows the options page with the speed bar of
# $1 steps (or any, for "any") and the size bar of $2.
bars_show() {
    shoot "$3"
    { [ "$1" = any ] || [ "$(bar_steps "$3" speed)" -eq "$1" ]; } &&
        [ "$(bar_steps "$3" size)" -eq "$2" ]
}

# Whether a fresh screenshot $2 shows the menu's arrow on line $1 (1 is the
# first): its red at x 181, in the middle of the line's 12 rows.
arrow_on() {
    shoot "$2"
    [ "$(colour_at "$2" 181 $((45 + 20 * $1)))" = CE2021 ]
}

# The game x of the cursor frame's left edge on game row 110 of screenshot $1
# (none without a frame there).
cursor_left() {
    runs "$1" row "$(at 110)" 0 $((320 * scale)) | tr ' ' '\n' |
        awk -F: -v scale="$scale" '{ if ($1 == "red") { print int(x / scale); exit } x += $2 }'
}

# Whether a fresh screenshot $2 shows the cursor frame at least $1 cells to
# the right of its start at game x 143.
cursor_moved() {
    shoot "$2"
    left=$(cursor_left "$2")
    [ -n "$left" ] && [ "$left" -ge $((143 + 6 * $1)) ]
}

# Whether a fresh screenshot $1 shows the cell under the cursor frame alive.
under_cursor_alive() {
    shoot "$1"
    left=$(cursor_left "$1")
    [ -n "$left" ] && [ "$(colour_at "$1" $((left + 4)) 113)" = black ]
}

# Whether the world in slot file $1 has grid cell (167, 139) alive.
cell_saved() {
    [ "$(sed -n 140p "$1" | cut -c167)" = x ]
}

# The window at --scale 2 and 3, played with the keyboard.
start_game "$work/run/life" --scale 2
[ "$width" -eq 640 ] || fail "--scale 2 opened a window $width pixels wide, not 640"
await shows red 143 109 "$work/start.png" ||
    fail "the cursor frame does not start at game pixel (143, 109)"
# Right held down until the cursor has gone two cells (the key repeats), then
# let go; space switches the cell where it stopped.
xdotool keydown Right
await cursor_moved 2 "$work/held.png" || fail "a held Right did not move the cursor two cells"
xdotool keyup Right
tap space
shot="$artefacts/keys.png"
await under_cursor_alive "$shot" || fail "the cell under the cursor was not switched on"
left=$(cursor_left "$shot")
[ "$left" -gt 143 ] && [ $(((left - 143) % 6)) -eq 0 ] ||
    fail "the cursor frame stands at game x = $left, not on a cell to the right of 143"
echo "at --scale 2: keys moved the cursor $(((left - 143) / 6)) cells and switched its cell on"
# Three taps of Left 10 ms apart, quicker than a frame: three cells, each tap
# one step however the frames fall.
cursor_at() {
    shoot "$2"
    [ "$(cursor_left "$2")" = "$1" ]
}
xdotool key --delay 10 Left Left Left
await cursor_at $((left - 18)) "$work/taps.png" ||
    fail "three quick taps of Left left the cursor at game x = $(cursor_left "$work/taps.png")," \
        "not $((left - 18))"
echo "three taps of Left 10 ms apart moved the cursor three cells"
# The menu: speed up one step (3 to 4) and the cells one size smaller (zoom 1
# to 2), each tap's effect seen before the next.
shot="$artefacts/keys-menu.png"
tap r
await bars_show 4 2 "$shot" || fail "r did not open the menu at speed 3 and zoom 1"
tap Right
await bars_show 5 2 "$shot" || fail "Right on the speed line did not make it speed 4"
tap Down
await arrow_on 2 "$shot" || fail "Down did not move the arrow to the size line"
tap Right
await bars_show 5 3 "$shot" ||
    fail "the size bar shows $(bar_steps "$shot" size) steps, not 3 (zoom 2)"
echo "keys in the menu made it speed 4 and zoom 2"
quit

# Whether a fresh screenshot $1 shows the whole empty 300 x 250 world at 2 x 2
# cells a pixel from the view's corner: 150 game pixels of white cells across
# and 125 down, the world's edge (not white) beyond them, on a row and a
# column clear of the cursor's frame.
whole_world() {
    shoot "$1"
    runs "$1" row "$(at 30)" 0 $((320 * scale)) |
        grep -qx "white:$((150 * scale)) [0-9A-F]*:$((170 * scale))" &&
        runs "$1" column "$(at 10)" $((20 * scale)) $((240 * scale)) |
        grep -qx "white:$((125 * scale)) [0-9A-F]*:$((95 * scale))"
}

# Slot 1 is missing, so the world starts empty: the wheel makes the cells
# smaller, and 0 then fits the whole world into the view.
start_game "$work/run/life" --scale 3
[ "$width" -eq 960 ] || fail "--scale 3 opened a window $width pixels wide, not 960"
await shows red 143 109 "$work/start3.png" || fail "no first frame at 3 x"
changing xdotool mousemove --window "$window" "$(at 160)" "$(at 120)" click --repeat 3 5 ||
    fail "the wheel did not make the cells smaller"
tap 0
shot="$artefacts/fit.png"
await whole_world "$shot" ||
    fail "after 0 the view does not show the whole world: across" \
        "$(runs "$shot" row "$(at 30)" 0 $((320 * scale))), down" \
        "$(runs "$shot" column "$(at 10)" $((20 * scale)) $((240 * scale)))"
echo "at --scale 3: the wheel and then 0 showed the whole world (screenshot: $shot)"
"$close_window" "$window"
finish
[ "$status" -eq 0 ] || fail "the close button ended the game with status $status"
echo "at --scale 3: a window of 960 pixels, which its close button closes with status 0"

# By default on this screen: 4 times, from another folder, with the mouse.
start_game "$work/run/life"
[ "$width" -eq 1280 ] || fail "by default the window is $width pixels wide, not 1280 (4 x 320)"
shot="$artefacts/window.png"
await shows red 143 109 "$shot" || fail "no first frame at 4 x"
# The cursor frame's top-left corner, 2 game pixels thick, between white
# cells: exact blocks of 4 x 4 window pixels, across and down.
[ "$(runs "$shot" row "$(at 112)" $((142 * 4)) $((146 * 4)))" = "white:4 red:8 white:4" ] ||
    fail "the frame's left edge across is $(runs "$shot" row "$(at 112)" 568 584)"
[ "$(runs "$shot" column "$(at 147)" $((108 * 4)) $((112 * 4)))" = "white:4 red:8 white:4" ] ||
    fail "the frame's top edge down is $(runs "$shot" column "$(at 147)" 432 448)"
echo "by default: a window of 1280 x 960, each game pixel a block of 4 x 4"

# A click on game pixel (100, 100): visible cell (16, 13), grid cell (167, 139).
click 100 100
shot="$artefacts/click.png"
await shows black 100 100 "$shot" || fail "the clicked cell did not turn black"
# The cell, 5 game pixels wide, inside the cursor's frame, 2 pixels thick.
[ "$(runs "$shot" row "$(at 100)" $((95 * 4)) $((104 * 4)))" = "red:8 black:20 red:8" ] ||
    fail "the clicked cell is not a black block in the cursor's frame:" \
        "$(runs "$shot" row "$(at 100)" 380 416)"
# Saved with the mouse: Esc, Save (line 7), slot 2.
changing tap Escape || fail "Esc did not open the menu"
changing click 200 185 || fail "a click on Save did not open the save page"
click 200 85
await test -s "$work/run/saves/savegame2.sav" || fail "the mouse did not save slot 2"
await cell_saved "$work/run/saves/savegame2.sav" ||
    fail "the clicked cell is not alive in the saved world"
changing tap Escape || fail "Esc did not leave the save page" # for the options
changing tap Escape || fail "Esc did not close the menu"
echo "a click switched cell (167, 139) and put the cursor there: black on the screen," \
    "alive in slot 2"

# A fast drag across the view: one jump of the pointer, an unbroken line.
xdotool mousemove --window "$window" "$(at 10)" "$(at 203)" mousedown 1 \
    mousemove --window "$window" "$(at 305)" "$(at 203)" mouseup 1
shot="$artefacts/drag.png"
await shows black 303 203 "$shot" || fail "the drag did not reach its end"
for column in $(seq 1 50); do
    x=$((column * 6 + 3))
    [ "$(colour_at "$shot" $x 203)" = black ] || fail "the dragged line has a gap at game x = $x"
done
echo "a fast drag drew an unbroken line of 50 cells"

# A glider drawn with clicks, run, then rewound: the view is what it was
# before the run, pixel for pixel (the top bar, with its count, left aside).
# Visible cell (c, r) is at game pixel (6c + 3, 20 + 6r + 3).
for cell in "31 5" "32 6" "30 7" "31 7" "32 7"; do
    # shellcheck disable=SC2086 # two numbers
    set -- $cell
    click $((6 * $1 + 3)) $((20 + 6 * $2 + 3))
done
shot="$artefacts/glider.png"
await shows black $((6 * 32 + 3)) $((20 + 6 * 7 + 3)) "$shot" || fail "the glider was not drawn"
before=$(view_sum "$shot")
tap p
await view_differs "$before" || fail "running the glider changed nothing"
tap BackSpace
shot="$artefacts/rewound.png"
rewound() {
    shoot "$shot"
    [ "$(view_sum "$shot")" = "$before" ]
}
await rewound || fail "after a run and a rewind the view differs from the one before the run ($shot)"
echo "a glider drawn with clicks, run and rewound: the view is as it was before the run"

# The wheel, then Esc opens the menu, whose size bar shows the new size.
changing xdotool mousemove --window "$window" "$(at 160)" "$(at 120)" click 5 ||
    fail "the wheel did not change the view"
shot="$artefacts/menu.png"
tap Escape
await bars_show any 3 "$shot" ||
    fail "after the wheel the menu's size bar shows $(bar_steps "$shot" size) steps, not 3"
echo "the wheel made the cells smaller and Esc opened the menu (screenshot: $shot)"
quit
[ "$(cat "$work/game.err")" = "ERROR (Game, Line 343): Could not open file 'saves/savegame1.sav' for reading." ] ||
    fail "expected exactly the missing slot 1's line on standard error, got: $(cat "$work/game.err")"

# --- Installed ---------------------------------------------------------------

prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "installing failed: $(cat "$work/install.log")"
for file in bin/life bin/life-pattern share/life/img/MenuBackground.bmp share/life/img/Icon.bmp \
    share/life/img/Patterns.bmp share/life/font/VeraMono.ttf share/life/font/COPYRIGHT \
    share/life/starter/savegame1.sav share/life/patterns/spaceships/glider.rle \
    share/icons/hicolor/32x32/apps/life.png share/icons/hicolor/128x128/apps/life.png; do
    [ -f "$prefix/$file" ] || fail "the installed copy has no $file"
done
entry="$prefix/share/applications/life.desktop"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx "Exec=\"$prefix/bin/life\"" "$entry" || fail "the menu entry does not start $prefix/bin/life"

mkdir -p "$work/home"
game_env="HOME=$work/home XDG_DATA_HOME=$work/data"
start_game "$prefix/bin/life" --scale 2
saves="$work/data/life/saves"
await cmp -s "$saves/savegame1.sav" "$build/starter/savegame1.sav" ||
    fail "the installed game did not put the starter world into $saves"
changing click 100 100 || fail "a click did not switch a cell in the installed game"
changing tap Escape || fail "Esc did not open the installed game's menu"
changing click 200 185 || fail "a click on Save did not open the save page"
click 200 85 # slot 2
await test -s "$saves/savegame2.sav" || fail "the installed game did not save into $saves"
changing tap Escape || fail "Esc did not leave the save page" # back to the options
changing click 200 145 || fail "a click on Patterns did not open the patterns page"
click 200 65 # Save as a pattern, which asks for its name
# The name line is open once the top bar's message box holds "Name: _" alone:
# some text at its left, then white to its end (a longer message, as the
# slot's, reaches further).
name_line_open() {
    shoot "$artefacts/naming.png"
    row=$(runs "$artefacts/naming.png" row "$(at 9)" "$(at 157)" "$(at 312)")
    last=${row##* }
    [ "$row" != "$last" ] && [ "${last%%:*}" = white ] && [ "${last#*:}" -ge $((100 * scale)) ]
}
await name_line_open || fail "Save as a pattern did not ask for a name ($artefacts/naming.png)"
patterns="$work/data/life/patterns"
xdotool type --delay 0 "My glider!"
tap Return
await test -s "$patterns/My_glider.rle" ||
    fail "the installed game did not save a pattern named as typed into $patterns"
grep -qx "#N My glider!" "$patterns/My_glider.rle" ||
    fail "the saved pattern is not named as typed: $(head -n 1 "$patterns/My_glider.rle")"
quit
[ ! -s "$work/game.err" ] || fail "the installed game said: $(cat "$work/game.err")"
[ -z "$(ls -A "$work/home")" ] || fail "the installed game wrote into HOME: $(ls -A "$work/home")"
echo "installed in $prefix: started with the starter world in $saves and saved there," \
    "and a pattern in $patterns"
