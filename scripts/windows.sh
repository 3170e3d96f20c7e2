# The Windows build, sourced by ./run and ./test: padwright.exe and its window
# cross-compiled with Debian's mingw-w64 against Qt built from Debian's
# qt6-base source (scripts/windows-qt.sh, cached once per machine), tested
# under Debian's wine, packed with Debian's nsis.
PADWRIGHT_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev zip xvfb xdotool"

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
    x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.dll "$folder"/*/*.dll "$folder/padwright.exe"
    # One time stamp on every file, so that the zip and the installer are
    # the same bytes at every build.
    find "$folder" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-0}" {} +
    echo "$folder"
}
