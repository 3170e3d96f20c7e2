#!/usr/bin/env bash
# Regenerates the golden corpus on purpose: the settings files and the exact
# script each produces with the clock texts fixed. Run it only when a change
# to the script is meant; review the diff before committing.
set -euo pipefail
PADWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PADWRIGHT_ROOT/scripts/setup.sh"
padwright_install_missing
padwright_build "$PADWRIGHT_ROOT/build"
corpus="$PADWRIGHT_ROOT/tests/golden/corpus"
rm -f "$corpus"/*.json "$corpus"/*.gpc
"$PADWRIGHT_ROOT/build/golden_corpus_maker" "$corpus"
for settings in "$corpus"/*.json; do
    "$PADWRIGHT_ROOT/build/padwright" generate --settings "$settings" \
        --time 23:59:59 --date 31/12/2026 --output "${settings%.json}.gpc"
done
echo "golden corpus: $(ls "$corpus"/*.json | wc -l) settings files and their scripts in $corpus" >&2
