#!/usr/bin/env bash
# Builds the browser edition into one folder of static files:
#   web/build.sh [BUILD_DIR]     (default build-web; the site is BUILD_DIR/site)
# emscripten compiles one file at a time, niced: the machine is shared.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build-web}"
mkdir -p "$out/include" "$out/site"
out="$(cd "$out" && pwd)"
# Debian's emscripten finds its node modules (acorn) there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset CMAKE_CXX_COMPILER_LAUNCHER
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
if [ ! -f "$out/wasm/build.ninja" ]; then
    emcmake cmake -S "$root/web" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DPADWRIGHT_JSON_INCLUDE="$out/include" >/dev/null
fi
nice -n 10 cmake --build "$out/wasm" -- -j1 2>&1 | { grep -vE '^\[[0-9]+/[0-9]+\]|^ninja: no work to do' >&2 || true; }
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
cp "$out/wasm/padwright.js" "$out/wasm/padwright.wasm" "$out/site/"
cp "$root/web/index.html" "$root/web/style.css" "$root/web/app.js" "$out/site/"
cp "$root/docs/guide.html" "$out/site/guide.html"
