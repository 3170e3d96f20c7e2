#!/usr/bin/env bash
# The Windows installer under wine: a silent install for this user alone,
# the program run from where it went (the golden defaults' bytes), the Start
# menu entries, uninstaller and "Open with" entry in place without .json's
# default being taken, then a silent uninstall that leaves nothing of its own.
#   tests/windows/installer_test.sh SETUP.EXE GOLDEN_FOLDER [CLIPBOARD_TOOL]
# With CLIPBOARD_TOOL the installed window is tried too (window_test.sh).
# WINEPREFIX is set.
set -euo pipefail
setup="$1" golden="$2" clipboard="${3:-}"
fail() { echo "FAIL installer under wine: $*" >&2; exit 1; }
local_app="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")"
target="$local_app/Programs/Padwright"
menu="$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs/Padwright"
# A .json default of another program's, which the installer leaves alone.
wine reg add 'HKCU\Software\Classes\.json' /ve /d 'Other.JsonFile' /f >/dev/null 2>&1

wine "$setup" /S
[ -x "$target/padwright.exe" ] || fail "nothing installed in $target"
for file in padwright_window.dll Qt6Widgets.dll platforms/qwindows.dll guide.html uninstall.exe; do
    [ -f "$target/$file" ] || fail "$file not installed"
done
[ -f "$menu/Padwright.lnk" ] && [ -f "$menu/Padwright Guide.lnk" ] || fail "no Start menu entries in $menu"
wine "$target/padwright.exe" generate --time 23:59:59 --date 31/12/2026 | cmp -s - "$golden/00-defaults.gpc" ||
    fail "the installed program does not write the golden defaults' script"
wine reg query 'HKCU\Software\Classes\.json\OpenWithProgids' 2>/dev/null | grep -q 'Padwright.Profile' ||
    fail "no \"Open with\" entry for .json"
wine reg query 'HKCU\Software\Classes\.json' /ve 2>/dev/null | grep -q 'Other.JsonFile' ||
    fail "the installer took .json's default"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Padwright' >/dev/null 2>&1 ||
    fail "no uninstall entry"
echo "installer under wine: installed for this user in $(du -sh "$target" | cut -f1), runs, Start menu and Open with in place"
if [ -n "$clipboard" ]; then
    "$(dirname "${BASH_SOURCE[0]}")/window_test.sh" "$target" "$clipboard"
fi

# _?= runs the uninstaller in place, so that the call waits for it.
wine "$target/uninstall.exe" /S "_?=$(winepath -w "$target")"
rm -f "$target/uninstall.exe"  # run in place, it cannot delete itself
[ ! -e "$target/padwright.exe" ] && [ ! -e "$target/Qt6Core.dll" ] || fail "files left in $target"
[ ! -e "$menu" ] || fail "Start menu entries left"
! wine reg query 'HKCU\Software\Classes\Padwright.Profile' >/dev/null 2>&1 || fail "the profile type is left"
wine reg query 'HKCU\Software\Classes\.json' /ve 2>/dev/null | grep -q 'Other.JsonFile' ||
    fail "the uninstaller touched .json's default"
wine reg delete 'HKCU\Software\Classes\.json' /f >/dev/null 2>&1 || true
echo "installer under wine: uninstalled, .json's default untouched"
