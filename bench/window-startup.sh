#!/usr/bin/env bash
# The window's start-up (./run bench runs this after the command line's):
# Padwright and the smallest Qt window (one label, the same caption and fixed
# size) launched in turn on one Xvfb of their own (-noreset, so the server
# does not reset between clients), each timed from launch to its first painted
# frame (a known pixel of the window at its final colour). Prints the medians
# and their ratio (goal: 1.3 or less), then the resident memory of each window
# two seconds after its first frame, then how long a synthetic click on
# Generate takes until another program can read the clipboard and until the
# confirmation box is painted (goal: one frame, 16 ms). Absolute times wander
# on a shared machine; the ratio is the figure.
#   bench/window-startup.sh BUILD_FOLDER
set -euo pipefail
build="${1:?usage: bench/window-startup.sh BUILD_FOLDER}"
runs="${PADWRIGHT_WINDOW_RUNS:-7}"
poller="$build/padwright_first_frame"
minimal="$build/padwright_minimal_window"
program="$build/padwright"
for file in "$poller" "$minimal" "$program"; do
    [ -x "$file" ] || { echo "window-startup: no $file" >&2; exit 1; }
done

# shellcheck source=bench/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
padwright_start_xvfb
# The first launch below paints the pictures and keeps them, as a player's
# first start does; the timed launches are the starts after it.

size=(1366 836)
pixel=(683 418)  # the middle of the window
# The final colour of the pixel, and the memory after settling.
read -r minimal_colour minimal_kb < <("$poller" "${size[@]}" "${pixel[@]}" settle -- "$minimal")
read -r program_colour program_kb < <("$poller" "${size[@]}" "${pixel[@]}" settle -- "$program")

minimal_ms=()
program_ms=()
for ((i = 0; i < runs; i++)); do
    minimal_ms+=("$("$poller" "${size[@]}" "${pixel[@]}" "$minimal_colour" -- "$minimal")")
    program_ms+=("$("$poller" "${size[@]}" "${pixel[@]}" "$program_colour" -- "$program")")
done

# Generate: the click, then the clipboard and the box, polled.
generate=(450 780)  # the middle of the Generate button
box_colour="$("$poller" "${size[@]}" "${pixel[@]}" "$program_colour" click "${generate[@]}" learn -- "$program")"
clip_ms=()
box_ms=()
for ((i = 0; i < runs; i++)); do
    read -r clip shown < <("$poller" "${size[@]}" "${pixel[@]}" "$program_colour" click "${generate[@]}" "$box_colour" -- "$program")
    clip_ms+=("$clip")
    box_ms+=("$shown")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
awk -v runs="$runs" -v m="$(median "${minimal_ms[@]}")" -v p="$(median "${program_ms[@]}")" \
    -v mk="$minimal_kb" -v pk="$program_kb" -v all_m="${minimal_ms[*]}" -v all_p="${program_ms[*]}" \
    -v c="$(median "${clip_ms[@]}")" -v b="$(median "${box_ms[@]}")" -v all_c="${clip_ms[*]}" -v all_b="${box_ms[*]}" 'BEGIN {
    printf "window start-up, launch to first painted frame (median of %d, interleaved)\n", runs
    printf "  smallest Qt window   %7.1f ms   (%s)\n", m, all_m
    printf "  padwright            %7.1f ms   (%s)\n", p, all_p
    printf "  first-frame ratio    %7.2f (goal 1.3 or less)\n", p / m
    printf "window memory, resident 2 s after the first frame\n"
    printf "  smallest Qt window   %7.1f MB\n", mk / 1024
    printf "  padwright            %7.1f MB   ratio %.2f (goal 1.5 or less)\n", pk / 1024, pk / mk
    printf "Generate, a click to (median of %d; goal 16 ms or less)\n", runs
    printf "  clipboard readable   %7.1f ms   (%s)\n", c, all_c
    printf "  box painted          %7.1f ms   (%s)\n", b, all_b
}'
