#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${required_packages[@]}"
configure_and_build "$root_dir/build" polyroots
exec "$root_dir/build/app/polyroots" "$@"
