#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh              checks the format of every C++ file with clang-format, then
#                                builds into build/, with the release flags
#   scripts/test.sh --sanitize   into build-asan/, with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, halting on the first report
#   scripts/test.sh --fuzz [S] [--jobs N]
#                                into build-fuzz/, with clang: fuzzes the engine and the plot
#                                arithmetic, then the typed-polynomial reader, the console
#                                solver's line reader and the polynomial file reader, for S
#                                seconds in all (60 when not given; half to the three readers)
#                                in N processes
#   scripts/test.sh --portable   into build-portable/: the bit-identity tests with every
#                                evaluation at many points on the path of processors without AVX2
#   scripts/test.sh --coverage   into build-coverage/, with clang: replays the fuzz corpus and
#                                prints its line coverage of engine/ and plot/
# JOBS=N sets the jobs of the build and of CTest (default: one per core); --jobs N is the fuzzing
# processes alone.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() {
    echo "usage: scripts/test.sh [--sanitize | --fuzz [SECONDS] [--jobs N] | --portable | --coverage]" >&2
    exit 2
}

mode=plain
case "${1:-}" in
"") ;;
--sanitize) mode=sanitize ;;
--portable) mode=portable ;;
--coverage) mode=coverage ;;
--fuzz)
    mode=fuzz
    shift
    seconds=60
    fuzz_jobs=1
    if [[ ${1:-} =~ ^[0-9]+$ ]]; then
        seconds=$1
        shift
    fi
    if [ "${1:-}" = --jobs ]; then
        fuzz_jobs=${2:-}
        shift 2 || shift
    fi
    [[ $seconds =~ ^[1-9][0-9]*$ && $fuzz_jobs =~ ^[1-9][0-9]*$ && $# -eq 0 ]] || usage
    ;;
*) usage ;;
esac

ensure_packages "${program_packages[@]}" "${test_packages[@]}"

if [ "$mode" = portable ]; then
    portable_dir="$root_dir/build-portable"
    configure_and_build "$portable_dir" engine_tests -DPOLYROOTS_PORTABLE_EVALUATION=ON
    cmake --build "$portable_dir" --target plot_geometry_tests --parallel "$jobs"
    # Otherwise the tests below would compare the AVX2 path once more, and pass.
    if nm -C "$portable_dir/engine/libengine.a" | grep -q evaluateWideBlock; then
        echo "error: the portable build still holds the AVX2 evaluation" >&2
        exit 1
    fi
    cd "$portable_dir"
    ctest --output-on-failure --parallel "$jobs" -R '^(BitIdentity|RangeSweepIdentity)\.'
    exit
fi

if [ "$mode" = coverage ]; then
    ensure_packages "${coverage_packages[@]}"
    coverage_dir="$root_dir/build-coverage"
    flags="-fprofile-instr-generate -fcoverage-mapping"
    configure_and_build "$coverage_dir" corpus_replay -DCMAKE_CXX_COMPILER=clang++ \
        "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags"
    rm -f "$coverage_dir"/replay-*.profraw
    LLVM_PROFILE_FILE="$coverage_dir/replay-%p.profraw" \
        "$coverage_dir/tests/fuzz/corpus_replay" "$root_dir/tests/fuzz/corpus" | tail -n 1
    llvm-profdata merge -sparse "$coverage_dir"/replay-*.profraw -o "$coverage_dir/replay.profdata"
    llvm-cov report "$coverage_dir/tests/fuzz/corpus_replay" \
        -instr-profile="$coverage_dir/replay.profdata" "$root_dir/engine" "$root_dir/plot"
    echo "Lines not reached: llvm-cov show $coverage_dir/tests/fuzz/corpus_replay" \
        "-instr-profile=$coverage_dir/replay.profdata $root_dir/engine $root_dir/plot"
    exit
fi

# The whole suite builds the benchmarks too, so that they keep compiling; it does not run them.
if [ "$mode" = plain ] || [ "$mode" = sanitize ]; then
    ensure_packages "${bench_packages[@]}"
fi
everything=(-DPOLYROOTS_BUILD_TESTS=ON -DPOLYROOTS_BUILD_BENCHMARKS=ON)

if [ "$mode" = plain ]; then
    # Every C++ file of the tree as the root .clang-format lays it out; clang-format names each
    # file that differs, with the first place.
    cd "$root_dir"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
    else
        mapfile -t sources < <(find app bench cli dialog engine examples lib plot polynomialtext \
            python tests -name '*.cpp' -o -name '*.h')
    fi
    if ! clang-format --dry-run --Werror "${sources[@]}"; then
        echo "error: the files above are not formatted: run clang-format -i on them" >&2
        exit 1
    fi
    configure_and_build "$root_dir/build" all "${everything[@]}"
    cd "$root_dir/build"
    ctest --output-on-failure --parallel "$jobs"
    exit
fi

if [ "$mode" = fuzz ]; then
    ensure_packages "${ci_packages[@]}"
    fuzz_dir="$root_dir/build-fuzz"
    configure_and_build "$fuzz_dir" engine_fuzzer -DCMAKE_CXX_COMPILER=clang++
    cmake --build "$fuzz_dir" --target parser_fuzzer line_fuzzer polynomialfile_fuzzer \
        --parallel "$jobs"
    # Half the time for the engine and the plot arithmetic, a sixth each for the three readers.
    sixth=$((seconds / 6 > 0 ? seconds / 6 : 1))
    half=$((seconds - 3 * sixth > 0 ? seconds - 3 * sixth : 1))
    # With several jobs each process fuzzes for the whole time, sharing the corpus, and writes
    # its own log, fuzz-K.log, into the working directory, which libFuzzer copies into the log.
    parallel=()
    [ "$fuzz_jobs" -gt 1 ] && parallel=(-jobs="$fuzz_jobs" -workers="$fuzz_jobs")
    mkdir -p "$fuzz_dir/artifacts"
    cd "$fuzz_dir"

    # fuzz TARGET SECONDS SEEDS MAX_LEN TIMEOUT WHAT: new inputs go to a corpus of the build's
    # own; the seeds in tests/fuzz stay as they are. A crashing input is saved under artifacts/:
    # add it to the seeds with its fix. The readers get inputs of up to 64 KiB, a pasted page and
    # more, and a second each; those that read the console's degrees, up to 10,000, ten: a power
    # such as x^10000 is 10^8 products in the reader's arithmetic, a tenth of a second in the
    # release build and more than a second in this one. The engine's work is bounded but not small: a factor whose roots
    # 4096 bits do not part takes about half a second a solve in the release build, and the four
    # solves and checks of one input several seconds in this one; a hang still shows.
    fuzz() {
        local target=$1 time=$2 seeds=$3 max_len=$4 timeout=$5 what=$6
        mkdir -p "$fuzz_dir/$target-corpus"
        rm -f fuzz-*.log
        echo "Fuzzing $what for $time s in $fuzz_jobs process(es) (log: $fuzz_dir/$target.log)"
        if ! "$fuzz_dir/tests/fuzz/$target" -max_total_time="$time" -timeout="$timeout" -max_len="$max_len" \
            -print_final_stats=1 -artifact_prefix="$fuzz_dir/artifacts/" "${parallel[@]}" \
            "$fuzz_dir/$target-corpus" "$root_dir/tests/fuzz/$seeds" >"$fuzz_dir/$target.log" 2>&1; then
            tail -n 80 "$fuzz_dir/$target.log"
            echo "fuzzing failed: the input is in $fuzz_dir/artifacts/" >&2
            exit 1
        fi
        # With several jobs the log holds each job's log in turn.
        grep -E '^(Done [0-9]+ runs|plots:)' "$fuzz_dir/$target.log"
    }
    fuzz engine_fuzzer "$half" corpus 256 30 "the engine and the plot arithmetic"
    fuzz parser_fuzzer "$sixth" parser-corpus 65536 10 "the reader of typed polynomials"
    fuzz line_fuzzer "$sixth" line-corpus 65536 10 "the console solver's line reader"
    fuzz polynomialfile_fuzzer "$sixth" polynomialfile-corpus 65536 1 "the polynomial file reader"
    exit
fi

# float-cast-overflow is not part of GCC's "undefined" group, yet a double truncated to an int
# it does not fit is undefined behaviour; _GLIBCXX_ASSERTIONS bounds-checks the standard
# containers. Without NDEBUG the project's own assertions are live too.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
flags+=" -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
configure_and_build "$root_dir/build-asan" all "${everything[@]}" \
    "-DCMAKE_CXX_FLAGS=$flags" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root_dir/tests/memcheck/lsan.supp:print_suppressions=0"
cd "$root_dir/build-asan"
ctest --output-on-failure --parallel "$jobs"
