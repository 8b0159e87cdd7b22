#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh              into build/, with the release flags
#   scripts/test.sh --sanitize   into build-asan/, with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, halting on the first report
#   scripts/test.sh --fuzz [S]   into build-fuzz/, with clang: fuzzes the engine and the plot
#                                arithmetic for S seconds (60 when not given)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() {
    echo "usage: scripts/test.sh [--sanitize | --fuzz [SECONDS]]" >&2
    exit 2
}

mode=plain
case "${1:-}" in
"") ;;
--sanitize) mode=sanitize ;;
--fuzz)
    mode=fuzz
    seconds=${2:-60}
    [[ $seconds =~ ^[1-9][0-9]*$ ]] || usage
    ;;
*) usage ;;
esac

ensure_packages "${required_packages[@]}"

if [ "$mode" = plain ]; then
    configure_and_build "$root_dir/build" all
    cd "$root_dir/build"
    ctest --output-on-failure --parallel "$(nproc)"
    exit
fi

if [ "$mode" = fuzz ]; then
    ensure_packages "${ci_packages[@]}"
    fuzz_dir="$root_dir/build-fuzz"
    configure_and_build "$fuzz_dir" engine_fuzzer -DCMAKE_CXX_COMPILER=clang++-14 \
        -DPOLYROOTS_BUILD_BENCHMARKS=OFF
    # New inputs go to a corpus of the build's own; the seeds in tests/fuzz/corpus stay as they
    # are. A crashing input is saved under artifacts/: add it to the seeds with its fix.
    mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/artifacts"
    echo "Fuzzing for $seconds s (log: $fuzz_dir/fuzz.log)"
    if ! "$fuzz_dir/tests/fuzz/engine_fuzzer" -max_total_time="$seconds" -timeout=1 \
        -max_len=256 -print_final_stats=1 -artifact_prefix="$fuzz_dir/artifacts/" \
        "$fuzz_dir/corpus" "$root_dir/tests/fuzz/corpus" >"$fuzz_dir/fuzz.log" 2>&1; then
        tail -n 80 "$fuzz_dir/fuzz.log"
        echo "fuzzing failed: the input is in $fuzz_dir/artifacts/" >&2
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' "$fuzz_dir/fuzz.log"
    exit
fi

# float-cast-overflow is not part of GCC's "undefined" group, yet a double truncated to an int
# it does not fit is undefined behaviour; _GLIBCXX_ASSERTIONS bounds-checks the standard
# containers. Without NDEBUG the project's own assertions are live too.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
flags+=" -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
configure_and_build "$root_dir/build-asan" all \
    "-DCMAKE_CXX_FLAGS=$flags" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root_dir/tests/memcheck/lsan.supp:print_suppressions=0"
cd "$root_dir/build-asan"
ctest --output-on-failure --parallel "$(nproc)"
