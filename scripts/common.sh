# Shared by the project's scripts: the Debian packages the build needs, installing the missing
# ones, and configuring and building into a build folder.
# shellcheck shell=bash

root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything a build with its tests and benchmarks needs, by Debian package name.
required_packages=(
    cmake g++ make pkg-config
    qtbase5-dev qtbase5-dev-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    libgsl-dev libeigen3-dev
    # ball arithmetic for the certified discs, JSON for the console solver's output
    libflint-arb-dev libflint-dev nlohmann-json3-dev
    fonts-dejavu-core
    # validators of the installed desktop entry and metainfo
    desktop-file-utils appstream
    # the end-to-end run in a virtual X server and the leak check
    xvfb xauth xdotool xclip imagemagick valgrind
)

# Only .ci/run needs these: clang with libFuzzer's runtime for the bounded fuzzing run.
ci_packages=(
    clang-14 libclang-rt-14-dev
)

# The coverage mode of scripts/test.sh: clang with its profile runtime, llvm-profdata and llvm-cov.
coverage_packages=(
    clang-14 libclang-rt-14-dev llvm-14
)

# Installs whichever of the given packages are missing; does not touch apt when none is.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "error: need root or sudo to install packages" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [TARGET] [CMAKE_ARGS...]
configure_and_build() {
    local build_dir=$1 target=${2:-all}
    shift 2 || shift $#
    cmake -S "$root_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build_dir" --target "$target" --parallel "$(nproc)"
}
