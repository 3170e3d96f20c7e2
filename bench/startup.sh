#!/usr/bin/env bash
# Start-up of the command line (./run bench runs this after the generation
# benchmarks): a process of 'padwright generate' of the largest script against
# 'cat' of the script's bytes, in rounds of both by hyperfine; prints both medians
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

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Rounds of both commands in turn, so that a change of the machine's load
# falls on both; each round gives two medians.
rounds=10
per_round=$(((runs + rounds - 1) / rounds))
for ((r = 0; r < rounds; r++)); do
    hyperfine --style none --shell=none --warmup 5 --runs "$per_round" --export-json "$scratch/round$r.json" \
        "$program generate --settings $script.json --time 23:59:59 --date 31/12/2026" \
        "cat $script.gpc" >/dev/null 2>"$scratch/hyperfine.err" || { cat "$scratch/hyperfine.err" >&2; exit 1; }
    # The two medians in seconds, in the order of the commands.
    grep -o '"median": *[0-9.e-]*' "$scratch/round$r.json" | sed 's/.*: *//' | paste -sd' ' >>"$scratch/medians"
done

awk -v rounds="$rounds" -v per_round="$per_round" '
    { p[NR] = $1; c[NR] = $2; q[NR] = $1 / $2 }
    function median(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        if (NR != rounds) { print "startup: hyperfine gave no medians" > "/dev/stderr"; exit 1 }
        printf "command line start-up (%d rounds of %d runs each, median of the rounds)\n", rounds, per_round
        printf "  padwright generate (largest script)  %7.2f ms\n", median(p, NR) * 1000
        printf "  cat of the same bytes                %7.2f ms\n", median(c, NR) * 1000
        printf "  ratio                                %7.2f (goal 2 or less)\n", median(q, NR)
    }' "$scratch/medians"
