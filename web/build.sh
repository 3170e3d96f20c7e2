#!/usr/bin/env bash
# Builds the browser edition into one folder of static files, and the page in
# one file that runs from disk:
#   web/build.sh [BUILD_DIR]     (default build-web; the site is BUILD_DIR/site,
#                                the one file BUILD_DIR/padwright.html)
# emscripten compiles one file at a time, niced: the machine is shared.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build-web}"
# What it needs, named in one line when missing (./test and ./run web install them).
for need in "emcmake emscripten" "node nodejs" "python3 python3" "ninja ninja-build" "esbuild esbuild"; do
    set -- $need
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "Left out: the browser edition: $1 not found (Debian: $2)" >&2
        exit 1
    fi
done
mkdir -p "$out/include" "$out/site"
out="$(cd "$out" && pwd)"
# Debian's emscripten finds its node modules (acorn) there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset CMAKE_CXX_COMPILER_LAUNCHER
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
# Configured again whenever the options differ from the last ones.
options=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DPADWRIGHT_JSON_INCLUDE="$out/include")
if [ ! -f "$out/wasm/build.ninja" ] || [ "$(cat "$out/wasm/.padwright-options" 2>/dev/null)" != "${options[*]}" ]; then
    emcmake cmake -S "$root/web" -B "$out/wasm" "${options[@]}" >/dev/null
    printf '%s' "${options[*]}" > "$out/wasm/.padwright-options"
fi
nice -n 10 cmake --build "$out/wasm" -- -j1 2>&1 | { grep -vE '^\[[0-9]+/[0-9]+\]|^ninja: no work to do' >&2 || true; }
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
cp "$out/wasm/padwright.wasm" "$out/site/"
# The page's modules, one job each (main.js wires them), and the tools' look.
rm -f "$out/site"/*.js "$out/site/app.js" "$out/site/parity.css"
cp "$root/web/page"/*.js "$out/site/"
{ cat "$out/wasm/padwright.js"; printf '\nexport default PadwrightModule;\n'; } >"$out/site/padwright.js"
cp "$root/web/tools.css" "$out/site/"
# The pictures and the icons, painted by the window's drawing code in the
# desktop build (padwright_build_web builds them; PADWRIGHT_PICTURES names
# another folder).
pictures="${PADWRIGHT_PICTURES:-$root/build/page-pictures}"
for made in playstation.png icons/icon-512.png icons/icon.svg; do
    if [ ! -f "$pictures/$made" ]; then
        echo "The pictures are missing from $pictures: build the target page_pictures of the desktop build" >&2
        exit 1
    fi
done
rm -rf "$out/site/pictures"
mkdir -p "$out/site/pictures"
cp "$pictures"/*.png "$out/site/pictures/"
rm -f "$out/site"/icon*.png "$out/site/icon.svg" "$out/site/icon.ico"
cp "$pictures"/icons/icon-*.png "$pictures"/icons/icon.svg "$out/site/"
cp "$root/docs/guide.html" "$out/site/guide.html"
# index.html with the first page written in, the manifest and the service worker.
node "$root/web/prerender.js" "$out/wasm" "$out/site"
# The same page in one file, which runs when opened from disk (BUILD_DIR/padwright.html).
node "$root/web/single.js" "$out/site" "$out/padwright.html"
