#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh              into build/, with the release flags
#   scripts/test.sh --sanitize   into build-asan/, with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, halting on the first report
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sanitize=false
case "${1:-}" in
"") ;;
--sanitize) sanitize=true ;;
*)
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac

ensure_packages "${required_packages[@]}"

if ! $sanitize; then
    configure_and_build "$root_dir/build" all
    cd "$root_dir/build"
    ctest --output-on-failure --parallel "$(nproc)"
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
