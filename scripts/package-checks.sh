#!/usr/bin/env bash
# Checks the packages as a desktop sees them (./test runs this when CI=true or
# PACKAGE_CHECKS=1): builds them (scripts/package.sh), validates the desktop
# entry and the AppStream metadata, runs lintian on the .deb (no errors
# allowed; kept warnings are listed in the README), then unpacks the .deb into
# a scratch root with dpkg -x, runs the program from there and looks for its
# files where the desktop expects them.
set -euo pipefail
PADWRIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PADWRIGHT_ROOT/scripts/setup.sh"
padwright_install_missing $PADWRIGHT_PACKAGE_CHECK_PACKAGES

fail() {
    echo "package check failed: $*" >&2
    exit 1
}

"$PADWRIGHT_ROOT/scripts/package.sh" >/dev/null
debs=("$PADWRIGHT_ROOT"/build-package/padwright_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in build-package"
deb="${debs[0]}"
echo "package: $deb"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"

shopt -s nullglob
entries=("$share"/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] || fail "expected one desktop entry in usr/share/applications"
desktop="${entries[0]}"
id="$(basename "$desktop" .desktop)"
metainfo="$share/metainfo/$id.metainfo.xml"

echo "== desktop-file-validate $id.desktop"
report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop entry: $report"
[ -z "$report" ] || fail "desktop entry: $report"

echo "== appstreamcli validate --no-net $id.metainfo.xml"
[ -f "$metainfo" ] || fail "no usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo"

echo "== lintian"
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
    fail "lintian reports errors"

echo "== install test in a scratch root"
program="$root/usr/bin/padwright"
[ -x "$program" ] || fail "no usr/bin/padwright"
# One version everywhere: the program, the package and the metadata.
version="$("$program" --version)"
package_version="$(dpkg-deb -f "$deb" Version)"
[ "$version" = "padwright ${package_version%-*}" ] ||
    fail "'padwright --version' says '$version'; the package is $package_version"
grep -q "<release version=\"${package_version%-*}\" date=\"[0-9-]*\"" "$metainfo" ||
    fail "the metadata has no release ${package_version%-*}"
dpkg-deb -f "$deb" Depends | grep -qw 'qt6-qpa-plugins' ||
    fail "the .deb does not depend on qt6-qpa-plugins"

# The installed program writes the golden corpus's scripts byte for byte.
corpus="$PADWRIGHT_ROOT/tests/golden/corpus"
for name in 00-defaults 01-all-on-ps; do
    "$program" generate --settings "$corpus/$name.json" --time 23:59:59 --date 31/12/2026 \
        --output "$scratch/$name.gpc" || fail "'padwright generate' failed for $name"
    cmp -s "$scratch/$name.gpc" "$corpus/$name.gpc" || fail "the installed program's $name script differs"
done

# The command line loads no Qt; the window library is where the program looks
# for it, and the window opens from there (it runs until the timeout stops it).
ldd "$program" | grep -q libQt && fail "the installed program loads Qt for its command line"
compgen -G "$root/usr/lib/*/padwright/padwright_window.so" >/dev/null ||
    fail "no usr/lib/<arch>/padwright/padwright_window.so"
dpkg-deb -f "$deb" Depends | grep -qw 'libqt6widgets6' ||
    fail "the .deb does not depend on Qt's widgets library"
status=0
XDG_DATA_HOME="$scratch/state" QT_QPA_PLATFORM=offscreen timeout 3 "$program" >/dev/null 2>"$scratch/window.err" ||
    status=$?
[ "$status" -eq 124 ] || fail "the installed window did not open (status $status): $(cat "$scratch/window.err")"

# Where the desktop and man look, and where the program looks for its guide.
[ -f "$root/usr/bin/../share/padwright/guide.html" ] || fail "no usr/share/padwright/guide.html"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=padwright %f" "$desktop" || fail "the desktop entry does not run padwright with the file opened"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
for side in 48 128 256; do
    png="$share/icons/hicolor/${side}x${side}/apps/$id.png"
    file -b "$png" | grep -q "^PNG image data, $side x $side," || fail "no ${side}x${side} PNG icon at $png"
done
svg="$share/icons/hicolor/scalable/apps/$id.svg"
grep -q '<svg ' "$svg" 2>/dev/null || fail "no SVG icon at $svg"
man="$share/man/man1/padwright.1.gz"
gzip -t "$man" 2>/dev/null && zcat "$man" | grep -q '^\.TH PADWRIGHT 1 ' || fail "no man page at $man"
[ -f "$share/doc/padwright/copyright" ] || fail "no usr/share/doc/padwright/copyright"

echo "package files:"
(cd "$root" && find . -type f | sort | sed 's|^\./|  /|')
