#!/usr/bin/env bash
# Makes dist/ (./run release): every download of a release and SHA256SUMS.
#   the Linux .deb and .tar.gz               (scripts/package.sh)
#   the Windows installer and portable zip   (scripts/windows.sh)
#   the browser edition: the site's zip and padwright.html (padwright_release_web_files below)
# Each file is the same bytes when made again from the same sources on the
# same machine (the Windows files from the same cached Qt).
set -euo pipefail
PADWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PADWRIGHT_ROOT/scripts/setup.sh"
source "$PADWRIGHT_ROOT/scripts/windows.sh"
dist="$PADWRIGHT_ROOT/dist"
# Every time stamp in the packages is the release date's (CPack, strip, zip).
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(date -u -d 2026-12-14T12:00:00 +%s)}"

# The browser edition's downloads: a zip of the site for any static host (its
# files at the zip's top, to unpack into the folder the host serves) and
# padwright.html, the page in one file that runs from disk.
padwright_release_web_files() {
    local to="$1" version stage
    version="$(sed -n 's/^project(padwright VERSION \([0-9.]*\).*/\1/p' "$PADWRIGHT_ROOT/CMakeLists.txt")"
    padwright_install_web
    padwright_build_web >&2 || return 1
    stage="$(mktemp -d)"
    cp -r "$PADWRIGHT_ROOT/build-web/site" "$stage/site"
    # One mode and one time stamp on every file, whatever the umask and the build's time.
    find "$stage/site" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
    find "$stage/site" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    # Names in one order, times in UTC, no extra fields: the same zip each time.
    (cd "$stage/site" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort |
        TZ=UTC zip -q -X -9 "$to/padwright-$version-web.zip" -@) || { rm -rf "$stage"; return 1; }
    rm -rf "$stage"
    cp "$PADWRIGHT_ROOT/build-web/padwright.html" "$to/padwright.html"
}

padwright_install_missing
padwright_install_missing $PADWRIGHT_WINDOWS_PACKAGES
rm -rf "$dist"
mkdir -p "$dist"
echo "== Linux packages" >&2
linux="$("$PADWRIGHT_ROOT/scripts/package.sh")"
cp $linux "$dist/"
echo "== Windows installer and zip" >&2
qt="$("$PADWRIGHT_ROOT/scripts/windows-qt.sh")"
padwright_build_windows "$qt"
windows="$(padwright_windows_packages "$qt")"
cp $windows "$dist/"
padwright_release_web_files "$dist"
(cd "$dist" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum > SHA256SUMS)
ls -l "$dist" >&2
cat "$dist/SHA256SUMS"
