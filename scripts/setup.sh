# Installs, with apt-get, whatever the build and the tests need and this
# machine lacks. Quiet when nothing is missing. Sourced by ./run and ./test.
PADWRIGHT_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev nlohmann-json3-dev clang libclang-rt-14-dev"
# Building the packages (./run package) and checking them (scripts/package-checks.sh).
PADWRIGHT_PACKAGING_PACKAGES="dpkg-dev file"
PADWRIGHT_PACKAGE_CHECK_PACKAGES="desktop-file-utils appstream lintian"
# Start-up measurements (./run bench).
PADWRIGHT_BENCH_PACKAGES="hyperfine xvfb libx11-dev"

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

# Configures and builds into $1 with extra cmake options after it.
padwright_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$PADWRIGHT_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
    fi
    # Build output goes to standard error, so that ./run generate > FILE gets
    # the script alone; progress lines are dropped.
    local status=0
    cmake --build "$dir" -- -j"$(nproc)" 2>&1 | { grep -vE '^\[[0-9]+/[0-9]+\]|^ninja: no work to do' >&2 || true; } ||
        status=${PIPESTATUS[0]}
    return "$status"
}

# Builds the fuzz target with clang and sanitizers and runs it for $1 seconds
# over the seed corpus; new inputs go to a scratch corpus.
padwright_fuzz() {
    local seconds="$1" dir="$PADWRIGHT_ROOT/build-fuzz"
    CC=clang CXX=clang++ padwright_build "$dir" -DPADWRIGHT_FUZZ=ON -DPADWRIGHT_SANITIZE=ON \
        -DPADWRIGHT_UI=OFF -DCMAKE_BUILD_TYPE=Debug
    local corpus="$dir/corpus"
    mkdir -p "$corpus"
    "$dir/settings_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$dir/" "$corpus" "$PADWRIGHT_ROOT/tests/fuzz/seeds" 2>"$dir/fuzz.log" || {
        tail -40 "$dir/fuzz.log" >&2
        return 1
    }
    grep -E 'stat::number_of_executed_units|Done' "$dir/fuzz.log" >&2 || true
}
