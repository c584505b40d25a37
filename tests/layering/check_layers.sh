#!/usr/bin/env bash
# The layers stay apart: no toolkit header outside the Qt view, the program and
# its GUI tests; no operating-system header outside the platform backends
# (platform/linux, platform/win32).
set -u
root="$1"
cd "$root" || exit 2
status=0
core="engine actions window"
qt_hits=$(grep -rnE '#\s*include\s*<Q[A-Za-z]' platform $core --include='*.h' --include='*.cpp' | grep -v '^views/qt/')
if [ -n "$qt_hits" ]; then echo "Qt headers outside the view:"; echo "$qt_hits"; status=1; fi
os='unistd|fcntl|dirent|windows|sys/[a-z_]+|pwd|grp|signal|poll|dlfcn|pthread|io\.h|direct\.h'
os_hits=$( (grep -rnE "#\s*include\s*<($os)(\.h)?>" $core app views/qt --include='*.h' --include='*.cpp'
           grep -nE "#\s*include\s*<($os)(\.h)?>" platform/*.h platform/*.cpp) 2>/dev/null)
if [ -n "$os_hits" ]; then echo "Operating-system headers outside the platform layer:"; echo "$os_hits"; status=1; fi
exit $status
