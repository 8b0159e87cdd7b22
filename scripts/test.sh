#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${required_packages[@]}"
configure_and_build "$root_dir/build" all
cd "$root_dir/build"
ctest --output-on-failure --parallel "$(nproc)"
