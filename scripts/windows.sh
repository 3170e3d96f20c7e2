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
