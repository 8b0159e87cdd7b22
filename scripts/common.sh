# Shared by the project's scripts: the Debian packages the build needs, installing the missing
# ones, and configuring and building into a build folder.
# shellcheck shell=bash disable=SC2034  # the lists below are read by the scripts sourcing this

root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Debian release the script runs on, by its major number; testing and unstable, which have
# none, count as newer than any.
# shellcheck source=/dev/null
debian_release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID%%.*}")
[[ $debian_release =~ ^[0-9]+$ ]] || debian_release=999

# Arb is a library of its own beside FLINT 2 up to Debian 12; FLINT 3, from Debian 13 on, holds it.
arb_packages=()
if [ "$debian_release" -le 12 ]; then
    arb_packages=(libflint-arb-dev)
fi

# What building and running the program needs, by Debian package name.
program_packages=(
    cmake g++ make pkg-config
    # the toolkit: widgets, and print support for File → Print
    qtbase5-dev qtbase5-dev-tools
    # pictures exported as SVG
    libqt5svg5-dev
    # header-only linear algebra and ball arithmetic for the certified discs
    libeigen3-dev libflint-dev "${arb_packages[@]}"
    # a font for the windows' text where the desktop has none
    fonts-dejavu-core
    # the Python module, for Debian's interpreter, and the arrays it returns
    pybind11-dev python3-dev python3-numpy
    # the programs' man pages, written from their --help
    help2man
)

# What the test suite needs besides: GoogleTest, a JSON library that reads the console solver's
# output back, the validators of the installed desktop entry, metainfo, MIME type and man pages,
# the end-to-end run in a virtual X server, the leak check and the format check.
test_packages=(
    libgtest-dev libgmock-dev nlohmann-json3-dev clang-format
    desktop-file-utils appstream shared-mime-info man-db
    xvfb xauth xdotool xclip imagemagick valgrind
    # the Python module's tests
    python3-pytest
)

# The benchmarks, which scripts/test.sh builds (but does not run): Google Benchmark, GSL and
# MPSolve's library, the peers of the families benchmark, and PARI/GP, against which
# bench/crosscheck_truth.py checks that benchmark's exact roots.
bench_packages=(
    libbenchmark-dev libgsl-dev libmps-dev pari-gp python3
)

# Only .ci/run needs these: clang with libFuzzer's runtime for the bounded fuzzing run. The
# release's default clang (14 on Debian 12, 19 on Debian 13), called by its plain names.
ci_packages=(
    clang libclang-rt-dev
)

# The coverage mode of scripts/test.sh: clang with its profile runtime, llvm-profdata and llvm-cov,
# the release's default version of each.
coverage_packages=(
    clang libclang-rt-dev llvm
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

# Jobs for the build and for CTest: JOBS from the environment, or one per core.
jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "error: JOBS must be a positive number, not '$jobs'" >&2
    exit 2
fi

# configure_and_build BUILD_DIR [TARGET] [CMAKE_ARGS...]
configure_and_build() {
    local build_dir=$1 target=${2:-all}
    shift 2 || shift $#
    cmake -S "$root_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build_dir" --target "$target" --parallel "$jobs"
}
