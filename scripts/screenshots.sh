#!/usr/bin/env bash
# Regenerates the README's pictures: runs the end-to-end session on a release build in build-rel/
# and keeps its screenshots of the dialog, the main window, the plot window and the File menu as
# docs/screenshots/dialog.png, main.png, plot.png and file-menu.png.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${program_packages[@]}" "${test_packages[@]}"
configure_and_build "$root_dir/build-rel" polyroots
shots="$root_dir/build-rel/screenshots"
bash "$root_dir/tests/e2e/e2e.sh" "$root_dir/build-rel/app/polyroots" "$shots"
mkdir -p "$root_dir/docs/screenshots"
for name in dialog main plot; do
    # Without the creation times, an unchanged picture leaves an unchanged file.
    convert "$shots/$name.png" -strip "$root_dir/docs/screenshots/$name.png"
done
# The File menu is a window of its own: taken from the whole screen, where the main window is at
# the top left.
convert "$shots/file-menu.png" -crop 800x610+0+0 +repage -strip \
    "$root_dir/docs/screenshots/file-menu.png"
echo "docs/screenshots/dialog.png, main.png, plot.png and file-menu.png regenerated"
