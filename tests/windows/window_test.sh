#!/usr/bin/env bash
# The Windows window under wine on its own Xvfb display: it opens, Generate
# puts on the Windows clipboard exactly the bytes the command line writes for
# the same clock texts, and after the window is killed mid-work the next one
# offers the work back (Restore, then Generate, gives the changed settings).
#   tests/windows/window_test.sh FOLDER CLIPBOARD_TOOL
# FOLDER holds padwright.exe and what it ships with; WINEPREFIX is set.
set -euo pipefail
folder="$1" clipboard="$2"
scratch="$(mktemp -d)"
display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
stop() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap stop EXIT
# A wine session of its own on this display: one started earlier keeps the
# display it began with (or none) for every window.
wineserver -k 2>/dev/null || true
wineserver -w
export DISPLAY="$display"
fail() { echo "FAIL window under wine: $*" >&2; import -window root "/tmp/padwright-wine-failure.png" 2>/dev/null || true; exit 1; }

# Opens the window and waits for it; WINDOW_X and WINDOW_Y are its corner.
open_window() {
    wine "$folder/padwright.exe" >"$scratch/window.log" 2>&1 &
    WINDOW_PID=$!
    local id=""
    for _ in $(seq 60); do
        id="$(xdotool search --name '^Vurn Padwright' 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && break
        sleep 0.5
    done
    [ -n "$id" ] || fail "the window did not open ($(cat "$scratch/window.log"))"
    sleep 2  # its pictures painted
    eval "$(xdotool getwindowgeometry --shell "$id")"
    WINDOW_X=$X WINDOW_Y=$Y
}
click() { xdotool mousemove $((WINDOW_X + $1)) $((WINDOW_Y + $2)) click 1; }
# The places of the controls, from the window's corner.
generate=(450 780) xbox=(185 227) restore=(961 19)

# Generate, then the clipboard as another program reads it.
generated() {
    wine "$clipboard" >/dev/null 2>&1 </dev/null || true  # nothing yet
    click "${generate[@]}"
    for _ in $(seq 20); do
        sleep 0.5
        wine "$clipboard" >"$scratch/clip.gpc" 2>/dev/null && [ -s "$scratch/clip.gpc" ] && break
    done
    [ -s "$scratch/clip.gpc" ] || fail "Generate put no text on the clipboard"
    xdotool key Return  # the completion message
}

state="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Padwright"
rm -rf "$state"
open_window
echo "window under wine: opened at $WINDOW_X,$WINDOW_Y"
# A change (the Xbox controller), kept in the recovery copy a second later.
click "${xbox[@]}"
sleep 2.5
grep -qs '"clean": false' "$state"/recovery-*.json || fail "no recovery copy of the changed work in $state"
generated
# The command line, given the settings and clock texts the script was made
# with, writes the same bytes: `import` reads them back exactly.
wine "$folder/padwright.exe" import "$(winepath -w "$scratch/clip.gpc")" >"$scratch/settings.json" 2>"$scratch/import.err" ||
    fail "the clipboard's script is not what the command line writes: $(cat "$scratch/import.err")"
grep -q '"ledXbox": true' "$scratch/settings.json" || fail "the script is not the changed work's"
time_text="$(sed -n "s/.*--time '\([^']*\)' --date '\([^']*\)'.*/\1/p" "$scratch/import.err")"
date_text="$(sed -n "s/.*--time '\([^']*\)' --date '\([^']*\)'.*/\2/p" "$scratch/import.err")"
wine "$folder/padwright.exe" generate --settings "$(winepath -w "$scratch/settings.json")" --time "$time_text" \
    --date "$date_text" >"$scratch/cli.gpc"
cmp -s "$scratch/clip.gpc" "$scratch/cli.gpc" || fail "the clipboard and the command line differ"
echo "window under wine: Generate put $(stat -c %s "$scratch/clip.gpc") bytes on the clipboard, the command line's exactly"

# Work that a kill cuts off comes back in the next window (a delivered
# script counts as kept: the change comes after it).
kill -KILL "$WINDOW_PID"
wait "$WINDOW_PID" 2>/dev/null || true
open_window
click "${xbox[@]}"
sleep 2.5
grep -qs '"clean": false' "$state"/recovery-*.json || fail "no recovery copy of the changed work in $state"
kill -KILL "$WINDOW_PID"
wait "$WINDOW_PID" 2>/dev/null || true
open_window
click "${restore[@]}"
sleep 1
generated
wine "$folder/padwright.exe" import "$(winepath -w "$scratch/clip.gpc")" >"$scratch/restored.json" 2>/dev/null || true
grep -q '"ledXbox": true' "$scratch/restored.json" ||
    fail "after a kill the work was not offered back (the restored script is not the Xbox one)"
echo "window under wine: after a kill, Restore brought the work back"
