#!/usr/bin/env bash
# Runs a program on an Xvfb display of its own, with a window manager
# (openbox) when --window-manager is given, on a screen of 1600x1000 or the
# size --screen names; both go when it ends.
#   tests/ui/on_display.sh [--window-manager] [--screen WIDTHxHEIGHT] PROGRAM [ARG...]
set -euo pipefail
manager="" screen="1600x1000"
while [ $# -gt 0 ]; do
    case "$1" in
        --window-manager) manager=openbox; shift ;;
        --screen)
            [[ "${2:-}" =~ ^[0-9]+x[0-9]+$ ]] || { echo "on_display.sh: --screen wants WIDTHxHEIGHT" >&2; exit 2; }
            screen="$2"; shift 2 ;;
        *) break ;;
    esac
done
for program in Xvfb ${manager:+$manager xprop}; do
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
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${screen}x24" 3>"$scratch/display" 2>/dev/null &
server=$!
read -r number <"$scratch/display"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -n "$manager" ]; then
    HOME="$scratch" openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    export PADWRIGHT_WINDOW_MANAGER="$manager"
    # A window shown before the manager runs may never be exposed: wait for
    # it, up to 10 s.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
fi
status=0
"$@" || status=$?
exit "$status"
