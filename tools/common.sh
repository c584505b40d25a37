# Shared by ./run and ./test: install what is missing, configure, build.
# Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The one Clang of packages.txt: the sanitizer and fuzz builds compile with it.
CLANGXX=clang++-14

# install_packages [LIST...]: the Debian packages named in the lists (one per
# line, "#" comments), packages.txt when none is given, installed when missing.
install_packages() {
    local missing=() list
    (($#)) || set -- "$ROOT/packages.txt"
    for list in "$@"; do
        while read -r pkg; do
            [[ -z "$pkg" || "$pkg" == \#* ]] && continue
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
        done < "$list"
    done
    if ((${#missing[@]})); then
        echo "Installation des paquets manquants : ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# build_tree <build dir> [extra cmake args...]; BUILD_TARGET builds one target only.
build_tree() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j2 ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

# build_fuzzers <build dir>: the libFuzzer targets of fuzz/, built with Clang;
# a warning stops the build.
build_fuzzers() {
    build_tree "$1" -DCMAKE_CXX_COMPILER="$CLANGXX" -DPILKOR_FUZZ=ON -DPILKOR_WERROR=ON
}

# run_fuzzers <build dir> <seconds>: runs every fuzz target that long. Each
# starts from its seeds in fuzz/corpus/<name> and the inputs found by earlier
# runs in <build dir>/corpus/<name>; an input that breaks a property is kept
# in <build dir>/findings/ and fails the run.
run_fuzzers() {
    local dir="$1" seconds="$2" target name
    mkdir -p "$dir/findings"
    for target in "$dir"/fuzz/fuzz_*; do
        name="${target##*/fuzz_}"
        mkdir -p "$dir/corpus/$name"
        echo "Fuzzing $name for ${seconds}s"
        if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
                -artifact_prefix="$dir/findings/$name-" \
                "$dir/corpus/$name" "$ROOT/fuzz/corpus/$name" 2>"$dir/findings/$name.log"; then
            tail -n 40 "$dir/findings/$name.log"
            echo "Fuzzing $name broke a property; the input is in $dir/findings/" >&2
            return 1
        fi
        grep -E '^stat::number_of_executed_units' "$dir/findings/$name.log" || true
    done
}
