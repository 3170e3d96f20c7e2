#!/usr/bin/env bash
# Makes dist/ (./run release): every download of a release and SHA256SUMS.
#   the Linux .deb and .tar.gz               (scripts/package.sh)
#   the Windows installer and portable zip   (scripts/windows.sh)
#   the browser edition's files              (padwright_release_web_files below)
# Each file is the same bytes when made again from the same sources on the
# same machine (the Windows files from the same cached Qt).
set -euo pipefail
PADWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PADWRIGHT_ROOT/scripts/setup.sh"
source "$PADWRIGHT_ROOT/scripts/windows.sh"
dist="$PADWRIGHT_ROOT/dist"
# Every time stamp in the packages is the release date's (CPack, strip, zip).
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(date -u -d 2026-12-14T12:00:00 +%s)}"

# The browser edition's downloads (a zip of the site for any static host, and
# the single padwright.html that runs from disk) are copied into dist/ here
# once the page's build makes them; until then there is nothing to add.
padwright_release_web_files() {
    :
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
