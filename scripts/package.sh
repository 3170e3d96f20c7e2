#!/usr/bin/env bash
# Builds the .deb and the .tar.gz (./run package): a Release build in
# build-package with Debian's hardening flags, installed under /usr, packed by
# CPack; the .deb's dependencies come from dpkg-shlibdeps. Prints the paths of
# the two packages.
set -euo pipefail
PADWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PADWRIGHT_ROOT/scripts/setup.sh"
padwright_install_missing
padwright_install_missing $PADWRIGHT_PACKAGING_PACKAGES

dir="$PADWRIGHT_ROOT/build-package"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# GCC 12 at -O3 warns falsely (-Wrestrict) inside std::string concatenation.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -Wno-restrict"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DPADWRIGHT_UI=ON -DCMAKE_INSTALL_PREFIX=/usr
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
# Configured again whenever the options or flags differ from the last ones
# (CMake reads CXXFLAGS only into a new cache, so a new cache is made).
stamp="${options[*]} CXXFLAGS=$cxxflags LDFLAGS=$ldflags"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.padwright-options" 2>/dev/null)" != "$stamp" ]; then
    rm -f "$dir/CMakeCache.txt"
    CXXFLAGS="$cxxflags" LDFLAGS="$ldflags" cmake -S "$PADWRIGHT_ROOT" -B "$dir" "${options[@]}" >/dev/null
    printf '%s' "$stamp" > "$dir/.padwright-options"
fi
# Only what the package holds: the program and the files made for installing.
cmake --build "$dir" --target padwright padwright_install_files -- -j"$(nproc)" 2>&1 |
    { grep -vE '^\[[0-9]+/[0-9]+\]|^ninja: no work to do' >&2 || true; }
[ "${PIPESTATUS[0]}" -eq 0 ]

rm -f "$dir"/padwright_*.deb "$dir"/padwright-*.tar.gz
(cd "$dir" && cpack >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
ls "$dir"/padwright_*.deb "$dir"/padwright-*.tar.gz
