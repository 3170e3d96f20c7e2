# Installs, with apt-get, whatever the build and the tests need and this
# machine lacks. Quiet when nothing is missing. Sourced by ./run and ./test.
# (locales: the sources from which the clock test builds two locales;
# libx11-dev and libxtst-dev: the start-up poller and the pointer tests, which
# run on xvfb, with and without openbox; x11-utils: xprop, which tells when
# openbox has started.)
PADWRIGHT_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev nlohmann-json3-dev clang libclang-rt-14-dev locales libx11-dev libxtst-dev xvfb openbox
  x11-utils"
# Building the packages (./run package) and checking them (scripts/package-checks.sh).
PADWRIGHT_PACKAGING_PACKAGES="dpkg-dev file"
PADWRIGHT_PACKAGE_CHECK_PACKAGES="desktop-file-utils appstream lintian"
# Start-up measurements (./run bench).
PADWRIGHT_BENCH_PACKAGES="hyperfine xvfb time"
# The Windows build, its tests under wine and its installer (./run windows,
# ./run release, the Windows stage of ./test): PADWRIGHT_WINDOWS_PACKAGES in
# scripts/windows.sh, installed when that stage runs.

# Installs the given packages, or the build and test packages when none are given.
padwright_install_missing() {
    local missing=()
    for p in ${*:-$PADWRIGHT_PACKAGES}; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds into $1 with extra cmake options after it; only the
# target $PADWRIGHT_BUILD_TARGET when it is set.
padwright_build() {
    local dir="$1"; shift
    # Configures again whenever the options differ from the last ones, so a
    # changed -D option is never silently ignored.
    local options="-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $* CC=${CC:-} CXX=${CXX:-}"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.padwright-options" 2>/dev/null)" != "$options" ]; then
        cmake -S "$PADWRIGHT_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
        printf '%s' "$options" > "$dir/.padwright-options"
    fi
    # Build output goes to standard error, so that ./run generate > FILE gets
    # the script alone; progress lines are dropped.
    local status=0
    cmake --build "$dir" ${PADWRIGHT_BUILD_TARGET:+--target "$PADWRIGHT_BUILD_TARGET"} -- -j"$(nproc)" 2>&1 | { grep -vE '^\[[0-9]+/[0-9]+\]|^ninja: no work to do' >&2 || true; } ||
        status=${PIPESTATUS[0]}
    return "$status"
}

# Builds the fuzz targets with clang and sanitizers (optimised, so that they
# run many inputs a second) and runs each for $1 seconds over its seeds: the
# settings loader, then the script check (its seeds and the golden corpus);
# new inputs go to a scratch corpus of each.
padwright_fuzz() {
    local seconds="$1" dir="$PADWRIGHT_ROOT/build-fuzz" target seeds
    for target in settings_fuzz check_fuzz; do
        PADWRIGHT_BUILD_TARGET=$target CC=clang CXX=clang++ padwright_build "$dir" -DPADWRIGHT_FUZZ=ON -DPADWRIGHT_SANITIZE=ON \
            -DPADWRIGHT_UI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
    done
    for target in settings_fuzz check_fuzz; do
        local corpus="$dir/corpus-$target"
        seeds="$PADWRIGHT_ROOT/tests/fuzz/seeds"
        [ "$target" = check_fuzz ] && seeds="$PADWRIGHT_ROOT/tests/fuzz/check_seeds $PADWRIGHT_ROOT/tests/golden/corpus"
        mkdir -p "$corpus"
        # shellcheck disable=SC2086  # the seed folders are words of their own
        "$dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$dir/$target-" "$corpus" $seeds 2>"$dir/$target.log" || {
            tail -40 "$dir/$target.log" >&2
            return 1
        }
        echo "$target:" >&2
        grep -E 'stat::number_of_executed_units|Done' "$dir/$target.log" >&2 || true
    done
}

# ---- Browser edition --------------------------------------------------------
# Only ./run web, ./run web-bench and ./test need these: emscripten, esbuild
# (the bundle of padwright.html, the page in one file), the browsers of the
# three engines (chromium, firefox-esr, and WebKitGTK's WebDriver run under
# xvfb), node with npm, and the drivers pinned in web/package.json, in
# build-web/node; no browser is ever downloaded.
PADWRIGHT_WEB_PACKAGES="emscripten esbuild chromium firefox-esr webkit2gtk-driver xvfb nodejs python3"

padwright_install_web() {
    local missing=()
    for p in $PADWRIGHT_WEB_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Debian's nodejs comes without npm; other builds of node bring their own.
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq >/dev/null
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
    local dir="$PADWRIGHT_ROOT/build-web/node"
    # Installed again when any pinned version differs from the one there.
    local name version stale=""
    while read -r name version; do
        grep -qs "\"version\": \"$version\"" "$dir/node_modules/$name/package.json" || stale+=" $name@$version"
    done < <(sed -n 's/^ *"\([a-z@/-]*\)": *"\([0-9][^"]*\)".*/\1 \2/p' "$PADWRIGHT_ROOT/web/package.json")
    if [ -n "$stale" ]; then
        echo "Installing$stale into build-web/node" >&2
        mkdir -p "$dir"
        cp "$PADWRIGHT_ROOT/web/package.json" "$dir/package.json"
        (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
            npm install --no-audit --no-fund --loglevel=error >/dev/null)
    fi
}

# The page's pictures are painted by the window's code, in the desktop build.
padwright_build_web() {
    PADWRIGHT_BUILD_TARGET=page_pictures padwright_build "$PADWRIGHT_ROOT/build" || return 1
    "$PADWRIGHT_ROOT/web/build.sh" "$PADWRIGHT_ROOT/build-web"
}

# Runs the browser tests against build-web/site, comparing with build/padwright,
# in each engine of PADWRIGHT_ENGINES (chromium,firefox,webkit by default); one
# file at a time, so that one browser runs at a time. One file alone:
#   PADWRIGHT_ENGINES=webkit padwright_web_tests web/tests/parity.test.js
padwright_web_tests() {
    local files=("$@")
    [ ${#files[@]} -gt 0 ] || files=("$PADWRIGHT_ROOT"/web/tests/*.test.js)
    NODE_PATH="$PADWRIGHT_ROOT/build-web/node/node_modules" \
        PADWRIGHT_SITE="$PADWRIGHT_ROOT/build-web/site" \
        PADWRIGHT_BINARY="$PADWRIGHT_ROOT/build/padwright" \
        node --test --test-concurrency=1 --test-reporter="$PADWRIGHT_ROOT/web/tests/report.mjs" \
        --test-reporter-destination=stdout "${files[@]}"
}
