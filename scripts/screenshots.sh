#!/usr/bin/env bash
# Regenerates the README's pictures on a release build in build-rel/: the end-to-end session's
# screenshots of the dialog, the main window, the plot window, the File menu, the root table of
# x^21 - 1 and the graph of 0.01x^22 - 1e10x^20 (docs/screenshots/dialog.png, main.png, plot.png,
# file-menu.png, roottable-unity.png and graph-wide.png), then a session of its own
# in a 1366 × 768 virtual X server that shows the main window on the roots completion adds and on
# false search roots (completion.png, false-roots.png) and the root map of three polynomials
# (rootmap-unity.png, rootmap-false-roots.png and rootmap-log.png). The whole screen of each
# root-map session step is kept in build-rel/screenshots/ as screen-*.png, for looking at the map
# beside the main window.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

shots="$root_dir/build-rel/screenshots"
program="$root_dir/build-rel/app/polyroots"

# The root-map session, run inside its own Xvfb (the script calls itself through xvfb-run).
if [ "${POLYROOTS_SHOTS_IN_XVFB:-}" = 1 ]; then
    fail() {
        echo "screenshots: $*" >&2
        exit 1
    }
    window_named() {
        timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
    }
    click() {
        xdotool mousemove --sync --window "$1" "$2" "$3" click 1
    }
    # The main window on two polynomials given on the command line: roots the search missed,
    # and values it listed falsely, high enough for the whole list and the status bar.
    main_window() {
        local text=$1 name=$2 height=$3
        "$program" -- "$text" >"$shots/$name.log" 2>&1 &
        local shown=$!
        local window
        window=$(window_named "Roots Of Polynomial") || true
        [ -n "$window" ] || fail "$name: no window \"Roots Of Polynomial\""
        xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 800 "$height"
        sleep 1
        for plot in $(xdotool search --onlyvisible --name '^Plot Of Polynomial$' || true); do
            xdotool windowmove --sync "$plot" 1400 0
        done
        import -window "$window" "$shots/$name.png"
        kill "$shown"
        wait "$shown" 2>/dev/null || true
    }
    main_window "x(x+1)(x-1)(x-2)(x-3)(x-4)(x-5)(x-6)(x-7)(x-8)(x-9)" completion 640
    main_window "x^12 + 60000x^10 - 1e9" false-roots 740

    "$program" >"$shots/rootmap.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    main=$(window_named "Roots Of Polynomial") || true
    [ -n "$main" ] || fail 'no window "Roots Of Polynomial"'
    xdotool windowmove --sync "$main" 0 0
    sleep 1
    # Ctrl+M in the main window opens the root map; it then follows every new polynomial.
    click "$main" 400 20
    xdotool key Escape ctrl+m
    map=$(window_named "Root Map") || true
    [ -n "$map" ] || fail 'Ctrl+M opened no window "Root Map"'
    xdotool windowmove --sync "$map" 700 130

    # Defines a polynomial through the dialog's text line and Enter, moves the plot window that
    # opens out of sight, and keeps the root map and the whole screen.
    show() {
        local text=$1 name=$2
        click "$main" 400 539
        local dialog
        dialog=$(window_named "Define Polynomial") || true
        [ -n "$dialog" ] || fail "$name: no window \"Define Polynomial\""
        xdotool windowmove --sync "$dialog" 820 0
        sleep 0.3
        click "$dialog" 100 46
        xdotool key ctrl+a
        xdotool type --delay 10 "$text"
        sleep 0.3
        xdotool key Return
        sleep 1.5
        local plot
        for plot in $(xdotool search --onlyvisible --name '^Plot Of Polynomial$' || true); do
            xdotool windowmove --sync "$plot" 1400 0
        done
        sleep 0.5
        import -window "$map" "$shots/rootmap-$name.png"
        import -window root "$shots/screen-$name.png"
    }
    show "x^21 - 1" unity
    show "x^12 + 60000x^10 - 1e9" false-roots
    # x(x² − 10⁻⁸)(x − 10⁵): three roots within 10⁻⁴ of 0 beside one at 10⁵.
    show "x^4 - 100000x^3 - 0.00000001x^2 + 0.001x" log
    exit 0
fi

ensure_packages "${program_packages[@]}" "${test_packages[@]}"
configure_and_build "$root_dir/build-rel" polyroots
bash "$root_dir/tests/e2e/e2e.sh" "$program" "$shots"
POLYROOTS_SHOTS_IN_XVFB=1 xvfb-run --auto-servernum --error-file="$shots/rootmap-xvfb.log" \
    --server-args="-screen 0 1366x768x24" bash "$(realpath "$0")"
mkdir -p "$root_dir/docs/screenshots"
for name in dialog main plot completion false-roots rootmap-unity rootmap-false-roots rootmap-log \
    roottable-unity graph-wide; do
    # Without the creation times, an unchanged picture leaves an unchanged file.
    convert "$shots/$name.png" -strip "$root_dir/docs/screenshots/$name.png"
done
# The File menu is a window of its own: taken from the whole screen, where the main window is at
# the top left.
convert "$shots/file-menu.png" -crop 800x610+0+0 +repage -strip \
    "$root_dir/docs/screenshots/file-menu.png"
echo "docs/screenshots/: dialog, main, plot, file-menu, completion, false-roots, rootmap-unity," \
    "rootmap-false-roots, rootmap-log, roottable-unity and graph-wide.png regenerated"
