#!/usr/bin/env bash
# End-to-end run of the real program in a real X server, driven with xdotool as a new user would:
# define (x - 1)(x + 2)(x - 3) in the dialog, create it, and check the plot window's picture.
#   tests/e2e/e2e.sh POLYROOTS OUTPUT_DIR
# Starts its own Xvfb through xvfb-run; the screenshots start.png, dialog.png, main.png and
# plot.png are left in OUTPUT_DIR.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 POLYROOTS OUTPUT_DIR" >&2
    exit 2
fi
program=$(realpath "$1")
out=$2
mkdir -p "$out"
out=$(realpath "$out")

if [ "${POLYROOTS_E2E_IN_XVFB:-}" != 1 ]; then
    export POLYROOTS_E2E_IN_XVFB=1
    exec xvfb-run --auto-servernum --error-file="$out/xvfb.log" \
        --server-args="-screen 0 1280x1024x24" bash "$(realpath "$0")" "$program" "$out"
fi

fail() {
    echo "e2e: $*" >&2
    exit 1
}

# The first visible window with exactly this title, waiting up to 30 s for it.
window_named() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# Left click at (x, y) inside the window.
click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Focuses the window and replaces the text of the box under (x, y) by the given text.
type_into() {
    click "$1" "$2" "$3"
    xdotool key ctrl+a
    xdotool type --delay 20 "$4"
}

height_of() {
    xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'
}

shot() {
    import -window "$1" "$out/$2"
}

# "R G B" of pixel (x, y) of an image.
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- \
        | awk -F'[(),]' 'NR == 2 { printf "%d %d %d\n", $3, $4, $5 }'
}

# Whether some pixel of the 7 × 7 square centred on (x, y) is blue, or white: the antialiased
# 1-pixel axes blend half white, half gray into two columns, hence the margin.
any_near() {
    convert "$1" -crop "7x7+$(($2 - 3))+$(($3 - 3))" +repage -depth 8 txt:- \
        | awk -F'[(),]' -v colour="$4" 'NR > 1 {
              r = $3; g = $4; b = $5
              neutral = r - b <= 8 && b - r <= 8
              if (colour == "blue" && b - r >= 60 && b - g >= 60)
                  found = 1
              if (colour == "white" && r >= 200 && g >= 200 && b >= 200 && neutral)
                  found = 1
          }
          END { exit !found }'
}

"$program" >"$out/polyroots.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main=$(window_named "Roots Of Polynomial") || true
[ -n "$main" ] || fail 'no window "Roots Of Polynomial"'
eval "$(xdotool getwindowgeometry --shell "$main")"
if [ "$WIDTH" -ne 800 ] || [ "$HEIGHT" -ne 610 ]; then
    fail "main window is ${WIDTH}x$HEIGHT, not 800x610"
fi
xdotool windowmove --sync "$main" 0 0
# Painted once the rows of polynomial and roots hold more than the background colour.
for _ in $(seq 30); do
    sleep 0.5
    shot "$main" start.png
    colours=$(convert "$out/start.png" -crop 780x450+10+80 +repage -format %k info:)
    [ "$colours" -le 1 ] || break
done
[ "$colours" -gt 1 ] || fail "main window never painted"

# "Define New Polynomial" is the middle of the three widgets in the bottom row of the form.
click "$main" 400 556
dialog=$(window_named "Define Polynomial") || true
[ -n "$dialog" ] || fail '"Define New Polynomial" opened no window "Define Polynomial"'
xdotool windowmove --sync "$dialog" 820 0
sleep 0.5

# The dialog's rows, 32 pixels apart: label, degree, "Create the Polynomial", the coefficients.
three_boxes=$(height_of "$dialog")
type_into "$dialog" 100 46 3
for _ in $(seq 100); do
    [ "$(height_of "$dialog")" -gt "$three_boxes" ] && break
    sleep 0.1
done
[ "$(height_of "$dialog")" -gt "$three_boxes" ] || fail "degree 3 did not add a coefficient box"
type_into "$dialog" 100 110 1
for coefficient in -2 -5 6; do
    xdotool key Tab
    xdotool type --delay 20 -- "$coefficient"
done
sleep 0.5
shot "$dialog" dialog.png
click "$dialog" 152 78

plot=$(window_named "Plot Of Polynomial") || true
[ -n "$plot" ] || fail '"Create the Polynomial" opened no window "Plot Of Polynomial"'
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Define Polynomial$' >/dev/null || break
    sleep 0.2
done
! xdotool search --onlyvisible --name '^Define Polynomial$' >/dev/null \
    || fail "the dialog stayed open after submitting"
xdotool windowmove --sync "$plot" 820 260
kill -0 "$pid" 2>/dev/null || fail "polyroots ended during the session"

# The polynomial and root rows of the main window show the new polynomial; on a loaded machine
# the repaint may take a while.
main_changed() {
    shot "$main" main.png
    for name in start main; do
        convert "$out/$name.png" -crop 780x450+10+80 +repage "$out/$name-rows.png"
    done
    local changed
    changed=$(compare -metric AE "$out/start-rows.png" "$out/main-rows.png" null: 2>&1) || true
    awk -v n="$changed" 'BEGIN { exit !(n + 0 > 0) }'
}
# The pixmap is the one gray (160, 160, 164) square of the plot window.
plot_drawn() {
    shot "$plot" plot.png
    box=$(convert "$out/plot.png" -fill black +opaque "#A0A0A4" -format "%@" info:)
    [[ $box =~ ^400x400\+([0-9]+)\+([0-9]+)$ ]]
}
for check in main_changed plot_drawn; do
    for _ in $(seq 30); do
        sleep 0.5
        ! $check || break
    done
done
main_changed || fail "main window unchanged after submitting"
plot_drawn || fail "no 400x400 gray plot area (found $box)"
# Once more after a pause, so that the picture is the settled one.
sleep 0.5
plot_drawn || fail "no 400x400 gray plot area (found $box)"
left=${BASH_REMATCH[1]}
top=${BASH_REMATCH[2]}
# Pixels by their position in the pixmap.
pixmap_pixel() { pixel "$out/plot.png" $((left + $1)) $((top + $2)); }
pixmap_near() { any_near "$out/plot.png" $((left + $1)) $((top + $2)) "$3"; }

# Figures of (x - 1)(x + 2)(x - 3): x from -2.625 to 3.625, y from about -10.19 to 14.34, so the
# y axis is column 168, the x axis row 233, a dot per unit from column 40 to 360, and the curve
# has its maximum near (118, 100) and its minimum near (304, 300). The dots at the roots lie
# under the curve; those at -1 and 2 stand free.
for p in "20 20" "380 380" "380 20" "20 380"; do
    read -r x y <<<"$p"
    [ "$(pixmap_pixel "$x" "$y")" = "160 160 164" ] || fail "background not gray at $p"
done
for p in "168 20" "168 380" "70 233" "330 233"; do
    read -r x y <<<"$p"
    pixmap_near "$x" "$y" white || fail "no white axis at $p"
done
for p in "104 233" "296 233"; do
    read -r x y <<<"$p"
    [ "$(pixmap_pixel "$x" "$y")" = "255 255 255" ] || fail "no white tick dot at $p"
done
for p in "118 100" "304 300" "200 183"; do
    read -r x y <<<"$p"
    pixmap_near "$x" "$y" blue || fail "no blue curve at $p"
done
for p in "300 60" "60 300"; do
    read -r x y <<<"$p"
    ! pixmap_near "$x" "$y" blue || fail "blue where the curve does not pass: $p"
done
echo "e2e: windows appeared and the plot shows axes, dots and the curve where they belong"
