#!/usr/bin/env bash
# The window's page switch (./run bench runs this after the start-up): a
# synthetic click on a navigation button until a whole pixel row of the page
# shows that page's settled look, for each of the ten pages. Padwright and the
# yardstick (the smallest Qt window with ten stacked one-label pages, switched
# by buttons at the same places) run in turn on one Xvfb of their own
# (-noreset). "settled": three seconds after the first frame, each page from
# the one before, in rounds; "early": the click as soon as the first frame is
# painted, one launch each (page 0 is the first frame itself, so it has none).
# Prints the medians of every page and the worst page last, against the goals:
# settled within 16 ms and 1.5 times the yardstick, early within 33 ms.
# PADWRIGHT_SWITCH_BASELINE=PROGRAM adds another build of the window (an older
# commit's, say), measured in the same rounds, for a before-and-after table.
#   bench/page-switch.sh BUILD_FOLDER
set -euo pipefail
build="${1:?usage: bench/page-switch.sh BUILD_FOLDER}"
runs="${PADWRIGHT_SWITCH_RUNS:-7}"      # launches of each program, each page's early click once a launch
rounds="${PADWRIGHT_SWITCH_ROUNDS:-3}"  # settled rounds through the pages a launch
poller="$build/padwright_first_frame"
reference="$build/padwright_page_switch_window"
program="$build/padwright"
baseline="${PADWRIGHT_SWITCH_BASELINE:-}"
for file in "$poller" "$reference" "$program" ${baseline:+"$baseline"}; do
    [ -x "$file" ] || { echo "page-switch: no $file" >&2; exit 1; }
done

# shellcheck source=bench/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
padwright_start_xvfb

size=(1366 836)
pixel=(683 418)  # the first frame's pixel, the middle of the window
row=418          # the row compared with each page's settled look
nav_y=60         # the middle of the navigation row
# The middles of the ten navigation buttons: ten equal slots 131 pixels wide.
nav_x="75,210,345,480,615,750,885,1020,1155,1290"

names=(reference padwright)
programs=("$reference" "$program")
if [ -n "$baseline" ]; then
    names+=(baseline)
    programs+=("$baseline")
fi
# Each program's first-frame colour and settled looks (the first launch also
# paints the pictures the later ones find kept).
colours=()
for k in "${!programs[@]}"; do
    read -r colour _ < <("$poller" "${size[@]}" "${pixel[@]}" settle -- "${programs[$k]}")
    colours+=("$colour")
    "$poller" "${size[@]}" "${pixel[@]}" "$colour" switch "$row" "$nav_y" "$nav_x" learn "$scratch/${names[$k]}.looks" \
        -- "${programs[$k]}"
done

# Launches in turn, so that a change of the machine's load falls on all.
for ((i = 0; i < runs; i++)); do
    for k in "${!programs[@]}"; do
        "$poller" "${size[@]}" "${pixel[@]}" "${colours[$k]}" switch "$row" "$nav_y" "$nav_x" settled \
            "$scratch/${names[$k]}.looks" "$rounds" -- "${programs[$k]}" >>"$scratch/${names[$k]}.settled"
    done
    for page in 1 2 3 4 5 6 7 8 9; do
        for k in "${!programs[@]}"; do
            printf '%s ' "$("$poller" "${size[@]}" "${pixel[@]}" "${colours[$k]}" switch "$row" "$nav_y" "$nav_x" early \
                "$scratch/${names[$k]}.looks" "$page" -- "${programs[$k]}")" >>"$scratch/${names[$k]}.early"
        done
    done
    for k in "${!programs[@]}"; do echo >>"$scratch/${names[$k]}.early"; done
done

# Columns: page, then each program's settled and early medians.
captions=("MENU SYSTEM" "BUTTONS" "EDIT MODE" "BUILD MODE" "AIM ASSIST" "AIM ABUSE" "ANTI RECOIL" "SHOT MOD"
    "FIRE MOD" "GLOBAL MOD")
awk -v runs="$runs" -v rounds="$rounds" -v names="${names[*]}" -v captions="$(printf '%s\n' "${captions[@]}" | paste -sd,)" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" -v folder="$scratch" '
function median(list,    n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
BEGIN {
    count = split(names, name, " ")
    split(captions, caption, ",")
    for (k = 1; k <= count; k++) {
        file = folder "/" name[k] ".settled"
        while ((getline line < file) > 0) { n = split(line, v, " "); for (p = 1; p <= n; p++) settled[k, p - 1] = settled[k, p - 1] " " v[p] }
        file = folder "/" name[k] ".early"
        while ((getline line < file) > 0) { n = split(line, v, " "); for (p = 1; p <= n; p++) early[k, p] = early[k, p] " " v[p] }
    }
    printf "page switch, a click to the page on screen (medians of %d settled and %d early; launches interleaved; load %s)\n",
        runs * rounds, runs, load
    printf "  %-12s", "page"
    for (k = 1; k <= count; k++) printf "  %9s settled  early", name[k]
    printf "\n"
    for (p = 0; p < 10; p++) {
        printf "  %-12s", caption[p + 1]
        for (k = 1; k <= count; k++) {
            s[k, p] = median(settled[k, p])
            e[k, p] = p ? median(early[k, p]) : -1
            if (s[k, p] > worst_s[k]) { worst_s[k] = s[k, p]; worst_sp[k] = p }
            if (e[k, p] > worst_e[k]) { worst_e[k] = e[k, p]; worst_ep[k] = p }
            if (p) printf "  %17.1f %6.1f", s[k, p], e[k, p]
            else printf "  %17.1f %6s", s[k, p], "-"
        }
        printf "\n"
    }
    printf "  %-12s", "worst"
    for (k = 1; k <= count; k++) printf "  %17.1f %6.1f", worst_s[k], worst_e[k]
    printf "\n"
    # The yardstick: the median of its pages, which are all alike.
    for (p = 0; p < 10; p++) all = all " " s[1, p]
    yardstick = median(all)
    printf "  yardstick, the median of its pages: settled %.1f ms\n", yardstick
    for (k = 2; k <= count; k++)
        printf "  %s worst page: settled %.1f ms (%s; goal 16), %.2f times the yardstick (goal 1.5); early %.1f ms (%s; goal 33)\n",
            name[k], worst_s[k], caption[worst_sp[k] + 1], worst_s[k] / yardstick, worst_e[k], caption[worst_ep[k] + 1]
}'
