# The Windows build: cross-built with mingw-w64, its tests run under Wine.
# Sourced after tools/common.sh, not run:
#   windows_tests build-win                    # what ./test does
#   windows_build build-win                    # Pilkor.exe and every test
#   windows_ctest build-win -R engine -V       # ctest inside a Wine session

WINDOWS_TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"

# The 64-bit loader runs a 64-bit .exe directly; Debian's /usr/bin/wine is a
# script that prefers a 32-bit loader when one is installed.
windows_wine() {
    local loader
    for loader in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
        if [[ -n "$loader" && -x "$loader" ]]; then
            "$loader" "$@"
            return
        fi
    done
    echo "Wine est introuvable" >&2
    return 1
}

# Wine takes its language from LC_ALL; with fr_FR.UTF-8 the system's boxes
# say Oui and Non. Generated once, when the machine lacks it.
windows_install_locale() {
    locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8' && return
    echo "Génération de la locale fr_FR.UTF-8"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo localedef -i fr_FR -c -f UTF-8 -A /usr/share/locale/locale.alias fr_FR.UTF-8
}

# windows_configure <build dir> [cmake args...]: configures a cross build.
windows_configure() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# windows_build <build dir> [cmake args...]; BUILD_TARGET builds one target only.
windows_build() {
    windows_configure "$@"
    cmake --build "$1" -j2 ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

# windows_session_start <build dir>: a fresh private Wine prefix in
# <build dir>/wine with its home in <build dir>/wine-home, its server kept
# running and its services started, so that each test program starts in
# some 50 ms instead of a second. Their output goes nowhere: nothing keeps
# the pipes of ctest open.
windows_session_start() {
    local dir
    dir="$(cd "$1" && pwd)" || return 1
    export WINEPREFIX="$dir/wine" HOME="$dir/wine-home" WINEDEBUG=-all LC_ALL=fr_FR.UTF-8
    WINDOWS_SESSION_PREFIX="$WINEPREFIX"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX" "$HOME"
    mkdir -p "$HOME" || return 1
    # No .NET or Gecko installer (nothing goes to the network), no menu
    # entries in the home.
    if ! WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" \
            windows_wine wineboot -i >"$dir/wineboot.log" 2>&1 </dev/null; then
        cat "$dir/wineboot.log" >&2
        echo "La création du préfixe Wine a échoué" >&2
        return 1
    fi
    # wineboot leaves its services on a server of its own. Run under the
    # persistent server instead, it leaves RpcSs unable to start, and each
    # window then waits 3 s for it. So: end them, start the session's
    # server, start the services again under it.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    wineserver -p >/dev/null 2>&1 </dev/null || return 1
    # The first program starts the services. This one takes Wine's debugger
    # away: a program that crashes then ends at once with the exception's
    # code. With the debugger, it waits on a crash dialog until ctest's
    # timeout; without the dialog, the debugger ends a program that had
    # opened a window with the code 0, and the crash passes for a success.
    windows_wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /d "" /f >/dev/null 2>&1 </dev/null
}

# windows_display_start <build dir>: an X server of its own (Xvfb) on a free
# display and one Wine virtual desktop of 1280x1024 on it, kept open until
# the session ends. Every program of the prefix opens its windows on that
# desktop.
windows_display_start() {
    local dir n tries
    dir="$(cd "$1" && pwd)" || return 1
    # Another build may take the same free display at the same moment: then
    # this server stops at once and the next display is tried.
    for ((n = 90; n < 190; n++)); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 </dev/null &
        WINDOWS_XVFB_PID=$!
        for ((tries = 0; tries < 200; tries++)); do
            kill -0 "$WINDOWS_XVFB_PID" 2>/dev/null || break
            [[ -S /tmp/.X11-unix/X$n ]] && break 2
            sleep 0.05
        done
        kill "$WINDOWS_XVFB_PID" 2>/dev/null || true
        wait "$WINDOWS_XVFB_PID" 2>/dev/null || true
        WINDOWS_XVFB_PID=""
    done
    if [[ -z "${WINDOWS_XVFB_PID:-}" ]]; then
        cat "$dir/xvfb.log" >&2
        echo "Xvfb ne démarre sur aucun écran libre" >&2
        return 1
    fi
    export DISPLAY=":$n"
    windows_wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d pilkor /f >/dev/null 2>&1
    windows_wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v pilkor /d 1280x1024 /f >/dev/null 2>&1
    windows_wine explorer /desktop=pilkor,1280x1024 >/dev/null 2>&1 </dev/null &
    WINDOWS_DESKTOP_PID=$!
}

# windows_fonts: Wine's own fonts (the title bar's buttons, the boxes'
# Tahoma), which its loader does not find where Debian puts them, and the
# design's fonts by their metric-compatible look-alikes, in the session's
# prefix: for the pictures of tools/build-windows --shots.
windows_fonts() {
    cp -f /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    windows_wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
    windows_wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f \
        >/dev/null 2>&1
}

# windows_session_stop: ends every Wine process of the session's prefix,
# and the X server when one was started.
windows_session_stop() {
    if [[ -n "${WINDOWS_SESSION_PREFIX:-}" ]]; then
        WINEPREFIX="$WINDOWS_SESSION_PREFIX" wineserver -k >/dev/null 2>&1 || true
        WINDOWS_SESSION_PREFIX=""
    fi
    if [[ -n "${WINDOWS_DESKTOP_PID:-}" ]]; then
        wait "$WINDOWS_DESKTOP_PID" 2>/dev/null || true
        WINDOWS_DESKTOP_PID=""
    fi
    if [[ -n "${WINDOWS_XVFB_PID:-}" ]]; then
        kill "$WINDOWS_XVFB_PID" 2>/dev/null || true
        wait "$WINDOWS_XVFB_PID" 2>/dev/null || true
        WINDOWS_XVFB_PID=""
    fi
}

# windows_ctest <build dir> [ctest args...]: runs ctest in a built tree
# inside a Wine session with its display, and ends the session after. Runs
# in a subshell: the Wine variables end with it.
windows_ctest() (
    local dir="$1"; shift
    trap windows_session_stop EXIT
    windows_session_start "$dir" && windows_display_start "$dir" &&
        cd "$dir" && ctest --output-on-failure "$@"
)

# windows_tests <build dir>: builds Pilkor.exe, Pilkor.chm and every test
# program for Windows (a warning stops the build) and runs them under Wine,
# then says how long it all took.
windows_tests() {
    local dir="$1" start=$SECONDS status=0
    windows_install_locale
    windows_build "$dir" -DPILKOR_CORE_ONLY=OFF -DPILKOR_WERROR=ON
    windows_ctest "$dir" -j2 || status=$?
    echo "Partie Windows : $((SECONDS - start)) s"
    return "$status"
}
