#!/usr/bin/env bash
# Tries the README's two commands as a new user would, on a fresh minimal Debian system: builds
# one of RELEASE with debootstrap (minbase, plus git), clones this repository's HEAD into it and
# runs scripts/run.sh (which installs the program's packages, builds it and starts it; here with
# --version on the offscreen platform, as there is no display) and then scripts/test.sh (the
# test packages, the format check, the whole build and the suite, whose windows run offscreen and
# whose end-to-end run has its own Xvfb). Prints how long each took and the suite's count.
#   scripts/check-debian.sh RELEASE     e.g. bookworm or trixie
# MIRROR=URL    the Debian mirror (default: http://deb.debian.org/debian)
# JOBS=N        the jobs of the two commands inside (default: one per core)
# CHECK_DIR=DIR where the system is built (default: /var/tmp/polyroots-check-RELEASE); an
#               existing one is removed first, unless KEEP_SYSTEM=1, which reuses it as it is and
#               only clones anew
# Needs root. Only committed work is checked: the clone is of HEAD. Not part of CI: it takes
# a quarter of an hour and more.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ $# -ne 1 ] || ! [[ $1 =~ ^[a-z]+$ ]]; then
    echo "usage: scripts/check-debian.sh RELEASE (such as bookworm or trixie)" >&2
    exit 2
fi
release=$1
mirror=${MIRROR:-http://deb.debian.org/debian}
target=${CHECK_DIR:-/var/tmp/polyroots-check-$release}
if [ "$(id -u)" -ne 0 ]; then
    echo "error: building a Debian system needs root" >&2
    exit 1
fi
ensure_packages debootstrap git

if [ -n "$(git -C "$root_dir" status --porcelain --untracked-files=no)" ]; then
    echo "warning: uncommitted changes are not part of the check" >&2
fi

# Whatever is mounted inside the system, deepest first; never removes a folder with a mount below.
unmount_all() {
    local mounts
    mapfile -t mounts < <(findmnt -rn -o TARGET | grep -E "^$target/" | sort -r)
    local mount
    for mount in "${mounts[@]}"; do
        umount -l "$mount" || true
    done
}
trap unmount_all EXIT

if [ "${KEEP_SYSTEM:-0}" != 1 ] || [ ! -x "$target/usr/bin/git" ]; then
    unmount_all
    if findmnt -rn -o TARGET | grep -qE "^$target/"; then
        echo "error: something is still mounted under $target" >&2
        exit 1
    fi
    rm -rf "$target"
    echo "Building a minimal $release system in $target from $mirror"
    start=$(date +%s)
    debootstrap --variant=minbase --include=git "$release" "$target" "$mirror" \
        >"$target.debootstrap.log" 2>&1 || {
        tail -n 30 "$target.debootstrap.log" >&2
        echo "error: debootstrap failed; its log is $target.debootstrap.log" >&2
        exit 1
    }
    echo "  debootstrap: $(($(date +%s) - start)) s"
fi
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount -t proc proc "$target/proc"
mount -t sysfs sysfs "$target/sys"
mount --rbind /dev "$target/dev"
mount --make-rslave "$target/dev"

# The clone, of HEAD and its branch, goes through a bundle, so that the system needs nothing of
# this machine's repository.
branch=$(git -C "$root_dir" symbolic-ref --quiet --short HEAD || true)
refs=(HEAD)
[ -n "$branch" ] && refs+=("refs/heads/$branch")
rm -rf "$target/root/polyroots" "$target/root/polyroots.bundle"
git -C "$root_dir" bundle create "$target/root/polyroots.bundle" "${refs[@]}" 2>/dev/null
inside() {
    chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        TERM=dumb ${JOBS:+JOBS=$JOBS} /bin/bash -c "$1"
}
inside "git -c init.defaultBranch=main clone -q /root/polyroots.bundle /root/polyroots"
echo "Cloned $(git -C "$root_dir" rev-parse --short HEAD)${branch:+ ($branch)} into $target/root/polyroots"

# run COMMAND LOG: runs it in the clone, each line of its output stamped with the seconds since
# it started, into LOG; the status is the command's.
run() {
    local command=$1 log=$2 start tenths
    start=${EPOCHREALTIME/./}
    set +e
    inside "cd /root/polyroots && $command" 2>&1 | while IFS= read -r line; do
        tenths=$(((${EPOCHREALTIME/./} - start) / 100000))
        printf '%5d.%d %s\n' $((tenths / 10)) $((tenths % 10)) "$line"
    done >"$log"
    local status=${PIPESTATUS[0]}
    set -e
    return "$status"
}
# stamp LOG PATTERN: the seconds at the first line matching PATTERN; last LOG: at the last line.
stamp() { grep -m1 -E "^ *[0-9.]+ $2" "$1" | awk '{print $1}'; }
last() { tail -n 1 "$1" | awk '{print $1}'; }
# span FROM TO: the seconds between two stamps, or ? when either is missing.
span() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "") print "?"; else printf "%.1f\n", b - a }'; }

log_dir=$target.logs
mkdir -p "$log_dir"
failed=0
echo "scripts/run.sh --version (log: $log_dir/run.log)"
if run "QT_QPA_PLATFORM=offscreen scripts/run.sh --version" "$log_dir/run.log"; then
    echo "  started: $(tail -n 1 "$log_dir/run.log" | cut -c9-)"
else
    tail -n 30 "$log_dir/run.log" >&2
    echo "  error: scripts/run.sh failed" >&2
    failed=1
fi
building=$(stamp "$log_dir/run.log" 'Building polyroots')
echo "  packages ${building:-?} s, configure and build $(span "$building" "$(last "$log_dir/run.log")") s"

echo "scripts/test.sh (log: $log_dir/test.log)"
if ! run "scripts/test.sh" "$log_dir/test.log"; then
    tail -n 40 "$log_dir/test.log" >&2
    echo "  error: scripts/test.sh failed" >&2
    failed=1
fi
# Packages and the format check, then CMake's first line; the suite from CTest's first.
configuring=$(stamp "$log_dir/test.log" '-- ')
suite=$(stamp "$log_dir/test.log" 'Test project')
echo "  packages and format check ${configuring:-?} s, configure and build" \
    "$(span "$configuring" "$suite") s, suite $(span "$suite" "$(last "$log_dir/test.log")") s"
grep -E 'tests passed|Total Test time' "$log_dir/test.log" | cut -c9- | sed 's/^/  /'
echo "  in all: $(last "$log_dir/test.log") s"
exit "$failed"
