#!/usr/bin/env bash
# Builds the browser edition into one folder of static files:
#   web/build.sh [BUILD_DIR]     (default build-web; the site is BUILD_DIR/site)
# emscripten compiles one file at a time, niced: the machine is shared.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build-web}"
# What it needs, named in one line when missing (./test and ./run web install them).
for need in "emcmake emscripten" "node nodejs" "python3 python3" "ninja ninja-build"; do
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
cp "$out/wasm/padwright.js" "$out/wasm/padwright.wasm" "$out/site/"
cp "$root/web/app.js" "$root/web/parity.js" "$root/web/parity.css" "$root/web/share.js" "$out/site/"
# The pictures, painted by the window's drawing code in the desktop build
# (padwright_build_web builds them; PADWRIGHT_PICTURES names another folder).
pictures="${PADWRIGHT_PICTURES:-$root/build/page-pictures}"
if [ ! -f "$pictures/playstation.png" ]; then
    echo "The pictures are missing from $pictures: build the target page_pictures of the desktop build" >&2
    exit 1
fi
mkdir -p "$out/site/pictures"
cp "$pictures"/*.png "$out/site/pictures/"
# The style sheet goes inline: the first paint then waits for no request.
python3 - "$root/web/index.html" "$root/web/style.css" "$out/site/index.html" <<'PY'
import sys
page = open(sys.argv[1], encoding="utf-8").read()
style = open(sys.argv[2], encoding="utf-8").read()
target = sys.argv[3]
link = '<link rel="stylesheet" href="style.css">'
assert link in page
open(target, "w", encoding="utf-8").write(page.replace(link, "<style>\n" + style + "</style>"))
PY
rm -f "$out/site/style.css"
cp "$root/docs/guide.html" "$out/site/guide.html"
