#!/usr/bin/env bash
# The layers stay apart:
# - Qt only in the Qt view (views/qt), its program (app/main.cpp) and what
#   drives that view: its GUI tests (tests/gui) and the benchmarks (bench);
# - no operating-system header in the toolkit-free layers (the platform's
#   interfaces, the controls, engine, actions, window, views/common), the Qt view and the
#   Qt program: those live in the platform backends (platform/linux,
#   platform/win32);
# - Windows headers, and the headers of the Win32 folders, only in folders
#   named win32 (platform/win32, views/win32, app/win32, the Windows-only
#   tests and benchmarks) and in the Win32 view's tests (tests/win32view);
# - no project include points up a layer (the platform's interfaces, the
#   controls, engine, actions, window, views/common, a view, app), and a
#   backend's headers are included only by that backend, by the folders of
#   its host (views/win32, app/win32) and by programs beside the layers
#   (tests, bench, fuzz, the pictures' programs in views/*/shots).
set -u
root="$1"
cd "$root" || exit 2
status=0
sources="platform controls engine actions window views app tests bench fuzz"
includes() {  # includes <extended regex> [grep options]: every matching include line, as path:line:text
    grep -rnE "$@" $sources --include='*.h' --include='*.cpp' 2>/dev/null
}

qt_hits=$(includes '#\s*include\s*<Q[A-Za-z]' | grep -vE '^(views/qt/|app/[^/:]*:|tests/gui/|bench/[^/:]*:)')
if [ -n "$qt_hits" ]; then echo "Qt headers outside the Qt view:"; echo "$qt_hits"; status=1; fi

core="controls engine actions window views/common views/qt app/*.cpp"
os='unistd|fcntl|dirent|windows|sys/[a-z_]+|pwd|grp|signal|poll|dlfcn|pthread|io\.h|direct\.h'
os_hits=$( (grep -rnE "#\s*include\s*<($os)(\.h)?>" $core --include='*.h' --include='*.cpp'
           grep -nE "#\s*include\s*<($os)(\.h)?>" platform/*.h platform/*.cpp) 2>/dev/null)
if [ -n "$os_hits" ]; then echo "Operating-system headers outside the platform backends:"; echo "$os_hits"; status=1; fi

windows='windows|win[a-z0-9_]+|shellapi|shlobj|shlwapi|shobjidl|commctrl|commdlg|objbase|ole2|oleauto|htmlhelp|uxtheme|dwmapi|mmsystem|tchar|io|direct|process'
win_hits=$( (includes "#\s*include\s*<($windows)\.h>" -i; includes '#\s*include\s*"([^"]*/)?win32/') |
           grep -vE '^(([^:]*/)?win32/|tests/win32view/)')
if [ -n "$win_hits" ]; then echo "Windows headers outside the win32 folders:"; echo "$win_hits"; status=1; fi
# The layer of a path ("" for a program beside the layers, tests, bench,
# fuzz and the pictures' programs) and its host (linux, win32), if any.
up_hits=$(includes '#\s*include\s*"[^"]+"' | awk '
    function rank(path) {
        if (path ~ /^(tests|bench|fuzz)\// || path ~ /^views\/[^\/]+\/shots\//) return ""
        if (path ~ /^platform\/(linux|win32)\//) return 5
        if (path ~ /^platform\//) return 0
        if (path ~ /^controls\//) return 10
        if (path ~ /^engine\//) return 20
        if (path ~ /^actions\//) return 30
        if (path ~ /^window\//) return 40
        if (path ~ /^views\/common\//) return 50
        if (path ~ /^views\//) return 60
        if (path ~ /^app\//) return 70
        return ""
    }
    function host(path) {
        if (path ~ /(^|\/)linux\//) return "linux"
        if (path ~ /(^|\/)win32\//) return "win32"
        return ""
    }
    {
        file = $0; sub(/:.*/, "", file)
        header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
        from = rank(file); to = rank(header)
        if (from == "" || to == "") next
        if (to + 0 > from + 0) { print; next }
        # A backend'"'"'s own headers: its backend and its host'"'"'s folders only.
        if (header ~ /^platform\/(linux|win32)\// && host(header) != host(file)) print
    }')
if [ -n "$up_hits" ]; then echo "Includes that point up a layer, or into a backend from elsewhere:"; echo "$up_hits"; status=1; fi
exit $status
