#!/bin/sh
# The game's clipboard on a real, headless X server: starts Xvfb, then runs
# the clipboard tests (ClipboardTest.cpp) on it with the other X client
# (clipboard-peer) they start.
# Usage: clipboard-test.sh <clipboard test binary> <clipboard-peer>
set -eu
# The tests run in scratch folders of their own: the programs by full paths.
tests=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
peer=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
# The server writes its display number once it listens.
deadline=$(($(date +%s) + 60))
until test -s "$work/display"; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
        echo "clipboard test: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
LIFE_CLIPBOARD_PEER=$peer "$tests"
