#!/usr/bin/env bash
# Start-up of the command line (./run bench runs this after the generation
# benchmarks): a process of 'padwright generate' of the largest script against
# 'cat' of the script's bytes, interleaved by hyperfine; prints both medians
# and their ratio. Absolute times wander on a shared machine; the ratio is the
# figure (goal: 2 or less).
#   bench/startup.sh PROGRAM
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:?usage: bench/startup.sh PROGRAM}"
script="$root/tests/golden/corpus/04-all-on-xbox-keys"
runs="${PADWRIGHT_STARTUP_RUNS:-300}"

if ldd "$program" | grep -q 'libQt'; then
    echo "startup: $program loads Qt for its command line" >&2
    exit 1
fi

report="$(mktemp)"
trap 'rm -f "$report"' EXIT
hyperfine --style none --shell=none --warmup 20 --runs "$runs" --export-json "$report" \
    "$program generate --settings $script.json --time 23:59:59 --date 31/12/2026" \
    "cat $script.gpc" >/dev/null

# The two medians in seconds, in the order of the commands.
mapfile -t medians < <(grep -o '"median": *[0-9.e-]*' "$report" | sed 's/.*: *//')
[ ${#medians[@]} -eq 2 ] || { echo "startup: hyperfine gave no medians" >&2; exit 1; }
awk -v p="${medians[0]}" -v c="${medians[1]}" 'BEGIN {
    printf "command line start-up (median of %d runs each)\n", '"$runs"'
    printf "  padwright generate (largest script)  %7.2f ms\n", p * 1000
    printf "  cat of the same bytes                %7.2f ms\n", c * 1000
    printf "  ratio                                %7.2f (goal 2 or less)\n", p / c
}'
