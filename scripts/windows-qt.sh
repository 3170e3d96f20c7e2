#!/usr/bin/env bash
# Builds Qt for Windows from Debian's own qt6-base source package with
# Debian's mingw-w64, once per machine, into a cache keyed by the source
# version, the compiler and the options; prints the prefix. Nothing is
# fetched from anywhere but Debian's archive (apt-get source), and Debian's
# own Qt tools of the same version serve as the host tools.
#   scripts/windows-qt.sh [JOBS]     (JOBS: make's parallel jobs, nproc by default)
#   scripts/windows-qt.sh --cached   the prefix when it is built already; exit 1 otherwise
# PADWRIGHT_QT_CACHE overrides the cache folder (/var/cache/padwright for
# root, ~/.cache/padwright otherwise).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cached_only=""
[ "${1:-}" = "--cached" ] && cached_only=1 && shift
jobs="${1:-$(nproc)}"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
# Only what the window needs: no SQL, network, D-Bus or printing (the Windows platform plugin of 6.4 needs OpenGL).
# Debian's repack drops the tablet (wintab) header, so tablet events go too.
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF)
# The toolchain file by its content alone: a clone elsewhere finds the same cache.
key="$(printf '%s\n' "$version" "$compiler" "${options[@]}" "$(sha256sum <"$root/cmake/mingw-w64.cmake")" |
    sha256sum | cut -c1-12)"
if [ -n "${PADWRIGHT_QT_CACHE:-}" ]; then cache="$PADWRIGHT_QT_CACHE"
elif [ "$(id -u)" -eq 0 ]; then cache=/var/cache/padwright
else cache="${XDG_CACHE_HOME:-$HOME/.cache}/padwright"; fi
prefix="$cache/qt-${version//[^A-Za-z0-9.]/_}-mingw-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ -z "$cached_only" ] || exit 1

# The source needs deb-src lines; added for bookworm in a file of their own.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian's source lines (/etc/apt/sources.list.d/padwright-deb-src.sources)" >&2
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        $sudo tee /etc/apt/sources.list.d/padwright-deb-src.sources >/dev/null
    $sudo apt-get update -qq >/dev/null
fi

work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "Building Qt $version for Windows into $prefix ($jobs jobs; once per machine)" >&2
start=$SECONDS
(cd "$work" && apt-get source -qq "qt6-base=$version" >/dev/null 2>"$work/source.log") || {
    cat "$work/source.log" >&2
    exit 1
}
source_dir="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 || {
    tail -40 "$work/configure.log" >&2
    exit 1
}
cmake --build "$work/build" -- -j"$jobs" >"$work/build.log" 2>&1 || {
    grep -B2 -A10 -m3 'FAILED' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1
echo "$((SECONDS - start)) s with $jobs jobs" >"$prefix/.build-time"
touch "$prefix/.complete"
rm -rf "$work"
echo "Qt for Windows built in $((SECONDS - start)) s" >&2
echo "$prefix"
