#!/usr/bin/env bash
# Every C++ source file is built by a target that names it, in a
# CMakeLists.txt: by its path from that file's folder, or from the top of the
# tree through a variable (${PILKOR_ROOT}/app/...). A file added to a folder
# and left out of the lists fails here rather than sit unbuilt.
set -u
root="$1"
cd "$root" || exit 2
listed=$(find . -name CMakeLists.txt -not -path './build*' -exec grep -oHE '[^[:space:]()"]+\.cpp' {} + |
    sed -E 's|^\./||; s|^[^:]*:\$\{[A-Za-z_]+\}/||; s|^([^:]*)/CMakeLists\.txt:|\1/|; s|^CMakeLists\.txt:||' | sort -u)
present=$(find platform controls engine actions window views app tests bench fuzz -name '*.cpp' | sort)
unlisted=$(comm -13 <(echo "$listed") <(echo "$present"))
if [ -n "$unlisted" ]; then
    echo "C++ sources that no CMakeLists.txt names:"
    echo "$unlisted"
    exit 1
fi
