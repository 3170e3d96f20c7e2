#!/usr/bin/env bash
# Runs a program on an Xvfb display of its own, with a window manager
# (openbox) when the first argument is --window-manager; both go when it ends.
#   tests/ui/on_display.sh [--window-manager] PROGRAM [ARG...]
set -euo pipefail
manager=""
if [ "${1:-}" = "--window-manager" ]; then manager=openbox; shift; fi
for program in Xvfb $manager; do
    command -v "$program" >/dev/null || { echo "on_display.sh: $program is not installed" >&2; exit 1; }
done
scratch="$(mktemp -d)"
server="" wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
# Xvfb picks a free display number and writes it to the pipe.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1600x1000x24 3>"$scratch/display" 2>/dev/null &
server=$!
read -r number <"$scratch/display"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -n "$manager" ]; then
    HOME="$scratch" openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    export PADWRIGHT_WINDOW_MANAGER="$manager"
fi
status=0
"$@" || status=$?
exit "$status"
