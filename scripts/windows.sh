# The Windows build, sourced by ./run and ./test: padwright.exe and its window
# cross-compiled with Debian's mingw-w64 against Qt built from Debian's
# qt6-base source (scripts/windows-qt.sh, cached once per machine), tested
# under Debian's wine, packed with Debian's nsis.
PADWRIGHT_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev zip xvfb xdotool imagemagick"
# The time stamp of every file in the Windows packages (the release date, as
# in packaging/Packaging.cmake), so that they are the same bytes at every build.
PADWRIGHT_RELEASE_EPOCH="${SOURCE_DATE_EPOCH:-$(date -u -d 2026-12-14T12:00:00 +%s)}"

# Builds into build-windows (after the Linux build in build/, whose icon maker
# draws the .ico); $1 is the Qt prefix, or "" for the command line alone.
padwright_build_windows() {
    local qt="$1" dir="$PADWRIGHT_ROOT/build-windows"
    padwright_install_missing $PADWRIGHT_WINDOWS_PACKAGES || return 1
    PADWRIGHT_BUILD_TARGET=padwright_install_files padwright_build "$PADWRIGHT_ROOT/build" || return 1
    mkdir -p "$dir/include"
    ln -sfn /usr/include/nlohmann "$dir/include/nlohmann"
    local ui=OFF
    [ -n "$qt" ] && ui=ON
    padwright_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$PADWRIGHT_ROOT/cmake/mingw-w64-qt.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DPADWRIGHT_UI=$ui -DPADWRIGHT_QT_PREFIX="$qt" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DPADWRIGHT_JSON_INCLUDE="$dir/include" \
        -DPADWRIGHT_WINDOWS_ICON="$PADWRIGHT_ROOT/build/packaging/icons/org.example.padwright.Padwright.ico"
}

# A wine prefix of the build's own, made once, quiet, with no desktop
# integration; the wine server is stopped at the end of the caller.
padwright_wine_env() {
    export WINEPREFIX="$PADWRIGHT_ROOT/build-windows/wine"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
}

# The folder a Windows player gets, build-windows/Padwright: the program, the
# window library, the guide, Qt's libraries and the plugins the window loads,
# and the C++ runtime's libraries the window library and Qt share. $1 is the
# Qt prefix.
padwright_windows_folder() {
    local qt="$1" dir="$PADWRIGHT_ROOT/build-windows" gcc
    local folder="$dir/Padwright"
    gcc="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
    rm -rf "$folder"
    mkdir -p "$folder/platforms" "$folder/imageformats"
    cp "$dir/padwright.exe" "$dir/padwright_window.dll" "$dir/guide.html" "$folder/"
    cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$folder/"
    cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
    cp "$qt/plugins/imageformats/qjpeg.dll" "$qt/plugins/imageformats/qico.dll" "$folder/imageformats/"
    cp "$gcc/libstdc++-6.dll" "$gcc/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$folder/"
    # Debug sections hold nothing a player needs.
    # (strip stamps the files with the time unless given one)
    SOURCE_DATE_EPOCH="$PADWRIGHT_RELEASE_EPOCH" \
        x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.dll "$folder"/*/*.dll "$folder/padwright.exe"
    # One time stamp on every file, so that the zip and the installer are
    # the same bytes at every build.
    find "$folder" -exec touch -h -d "@$PADWRIGHT_RELEASE_EPOCH" {} +
    echo "$folder"
}

# The installer and the portable zip of that folder, in build-windows/packages;
# prints their paths. $1 is the Qt prefix.
padwright_windows_packages() {
    local qt="$1" dir="$PADWRIGHT_ROOT/build-windows" version folder
    version="$(sed -n 's/^project(padwright VERSION \([0-9.]*\).*/\1/p' "$PADWRIGHT_ROOT/CMakeLists.txt")"
    folder="$(padwright_windows_folder "$qt")" || return 1
    mkdir -p "$dir/packages"
    rm -f "$dir/packages"/padwright-*
    local setup="$dir/packages/padwright-$version-windows-setup.exe" zip="$dir/packages/padwright-$version-windows.zip"
    makensis -V1 -DVERSION="$version" -DFOLDER="$folder" -DOUTFILE="$setup" \
        -DICON="$PADWRIGHT_ROOT/build/packaging/icons/org.example.padwright.Padwright.ico" \
        "$PADWRIGHT_ROOT/packaging/padwright.nsi" >&2 || return 1
    # Names in one order, times in UTC, no extra fields: the same zip each time.
    (cd "$(dirname "$folder")" && find Padwright | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$zip" -@) || return 1
    echo "$setup"
    echo "$zip"
}

# The Windows stage of ./test: the core and command-line tests, the golden
# corpus through padwright.exe, the window, and the installer, all under wine.
padwright_windows_tests() {
    local qt dir="$PADWRIGHT_ROOT/build-windows" status=0 test
    padwright_install_missing $PADWRIGHT_WINDOWS_PACKAGES || return 1
    qt="$("$PADWRIGHT_ROOT/scripts/windows-qt.sh")" || return 1
    padwright_build_windows "$qt" || return 1
    padwright_wine_env
    local passed=0 failed=0
    for test in windows_tests settings_tests generator_tests document_tests import_tests check_tests \
        share_number_stability_tests; do
        if (cd "$dir" && wine "./$test.exe" --gtest_brief=1 >"$dir/$test.log" 2>&1); then
            passed=$((passed + 1))
            grep -h 'golden files byte for byte' "$dir/$test.log" || true
        else
            failed=$((failed + 1))
            echo "FAIL under wine: $test (its log: build-windows/$test.log)" >&2
            grep -A12 -E '^\[  FAILED|Failure' "$dir/$test.log" | head -60 >&2
        fi
    done
    echo "under wine: $passed of $((passed + failed)) test programs passed ($(cat "$dir"/*_tests.log |
        awk '/^\[  PASSED  \]/ { n += $4 } END { print n + 0 }') tests)"
    [ "$failed" -eq 0 ] || status=1
    local packages
    packages="$(padwright_windows_packages "$qt")" || return 1
    "$PADWRIGHT_ROOT/tests/windows/installer_test.sh" "$(echo "$packages" | head -1)" \
        "$PADWRIGHT_ROOT/tests/golden/corpus" "$dir/clipboard_text.exe" || status=1
    wineserver -k 2>/dev/null || true
    return "$status"
}
