#!/usr/bin/env bash
# padwright_build configures again when its options change, and only then.
# A stand-in cmake records how it was called.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/build"
cat > "$scratch/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
if [ "$1" = "-S" ]; then echo configure >> "$CALLS"; touch "$4/build.ninja"; else echo build >> "$CALLS"; fi
FAKE
chmod +x "$scratch/bin/cmake"
export PATH="$scratch/bin:$PATH" CALLS="$scratch/calls"
PADWRIGHT_ROOT="$root"
source "$root/scripts/setup.sh"
configures() { grep -c configure "$CALLS" || true; }

padwright_build "$scratch/build" -DOPTION=A 2>/dev/null
padwright_build "$scratch/build" -DOPTION=A 2>/dev/null
[ "$(configures)" = 1 ] || { echo "same options configured again"; exit 1; }
padwright_build "$scratch/build" -DOPTION=B 2>/dev/null
[ "$(configures)" = 2 ] || { echo "a changed option was ignored"; exit 1; }
echo "ok"
