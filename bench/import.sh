#!/usr/bin/env bash
# Import's time and peak memory against the size of the input (./run bench
# runs this after the start-up): a script's creation line followed by lines
# Padwright never writes (numbered lines up to 169 KB, 1 MiB and 4 MiB, the
# import limit), 4 MiB of blank lines, and whole scripts of the golden corpus
# for scale. Each import runs under /usr/bin/time; prints the wall time, the
# peak resident memory and that memory per byte of input. Memory grows with
# the input, not with the square of the lines that differ.
#   bench/import.sh PROGRAM
set -euo pipefail
program="${1:?usage: bench/import.sh PROGRAM}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ -x "$program" ] || { echo "import bench: no $program" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "import bench: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$program" generate --time 10:00:00 --date 01/01/2026 > "$work/script.gpc"
creation="$(tr -d '\r' < "$work/script.gpc" | grep 'You Created This Script At')"
# The creation line and numbered lines, as many as fit in $2 bytes.
numbered() {
    { printf '%s\n' "$creation"; seq 1 2000000; } | head -c "$2" > "$work/$1" || true  # seq cut short
    # The last line whole.
    sed -i '$d' "$work/$1"
}
numbered numbered-169k.gpc 169025
numbered numbered-1m.gpc $((1 << 20))
numbered numbered-4m.gpc $((4 << 20))
{ printf '%s\n' "$creation"; head -c $(((4 << 20) - ${#creation} - 2)) /dev/zero | tr '\0' '\n'; } > "$work/blank-4m.gpc"
cp "$root/tests/golden/corpus/00-defaults.gpc" "$root/tests/golden/corpus/04-all-on-xbox-keys.gpc" "$work/"

printf '%-24s %10s %9s %12s %10s\n' input bytes seconds "peak KiB" "peak/byte"
for file in 00-defaults.gpc 04-all-on-xbox-keys.gpc numbered-169k.gpc numbered-1m.gpc numbered-4m.gpc blank-4m.gpc; do
    bytes=$(stat -c %s "$work/$file")
    status=0
    /usr/bin/time -f '%e %M' -o "$work/time" "$program" import "$work/$file" >/dev/null 2>"$work/err" || status=$?
    [ "$status" -le 1 ] || { echo "import bench: $file: status $status: $(head -c 300 "$work/err")" >&2; exit 1; }
    read -r seconds peak < <(tail -n 1 "$work/time")
    printf '%-24s %10d %9s %12d %10.1f\n' "$file" "$bytes" "$seconds" "$peak" "$(awk -v p="$peak" -v b="$bytes" 'BEGIN { print p * 1024 / b }')"
done
