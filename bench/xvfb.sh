# shellcheck shell=bash
# Sourced by the window benchmarks: a scratch folder and an Xvfb of their own
# (-noreset, so the server does not reset between clients), both gone when the
# script exits. The window's recovery copy, recent list, settings and picture
# cache go to the scratch folder, never to the user's own.
# Sets `scratch` and exports DISPLAY, QT_QPA_PLATFORM and the XDG folders.

padwright_start_xvfb() {
    scratch="$(mktemp -d)"
    xvfb_server=""
    trap padwright_stop_xvfb EXIT
    # Xvfb picks a free display number and writes it to the pipe.
    mkfifo "$scratch/display"
    Xvfb -displayfd 3 -noreset -br -nolisten tcp -screen 0 1600x1000x24 3>"$scratch/display" 2>/dev/null &
    xvfb_server=$!
    local display
    read -r display <"$scratch/display"
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
    export XDG_CACHE_HOME="$scratch/cache"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

padwright_stop_xvfb() {
    [ -n "$xvfb_server" ] && kill "$xvfb_server" 2>/dev/null && wait "$xvfb_server" 2>/dev/null
    rm -rf "$scratch"
}
