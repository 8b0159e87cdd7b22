#!/usr/bin/env bash
# Installs what building and running the program needs, builds it into build/ quietly and starts
# it; the build's log goes to build/run-build.log and is shown when the build fails.
#   JOBS=N scripts/run.sh [ARGS...]   builds with N jobs (default: one per core)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${program_packages[@]}"
build_dir="$root_dir/build"
mkdir -p "$build_dir"
log="$build_dir/run-build.log"
echo "Building polyroots with $jobs jobs (log: $log)"
# Tests and benchmarks off, so that their packages are not needed; scripts/test.sh turns them on.
if ! configure_and_build "$build_dir" polyroots -DPOLYROOTS_BUILD_TESTS=OFF \
    -DPOLYROOTS_BUILD_BENCHMARKS=OFF >"$log" 2>&1; then
    cat "$log" >&2
    echo "error: the build failed; its log is $log" >&2
    exit 1
fi
exec "$build_dir/app/polyroots" "$@"
