#!/usr/bin/env bash
# End-to-end run of the real program in a real X server, driven with xdotool as a new user would:
# a table of polynomials typed into the dialog's text line and created with Enter, each checked
# by the roots the main window copies, its root rings, and for the cubic the plot's pixels. Then
# the File menu: the cubic saved and opened again, in the running program and by a new one
# started with the file; the plot and the root maps of x^12 + 60000x^10 - 1e9 and x^21 - 1
# exported as PNG and SVG and the files checked; Ctrl+Q in the root map ends the program.
# The window's chrome on the way: no empty tool bar, the About box, the primary selection of a
# double-clicked root, the file's name in the title, the list's scroll bar. Last, the root table
# and the graph of four polynomials given on the command line: the table copied with Ctrl+A,
# Ctrl+C and checked, both windows' pictures kept.
#   tests/e2e/e2e.sh POLYROOTS OUTPUT_DIR
# Starts its own Xvfb through xvfb-run; the screenshots (start.png, and dialog-N.png, main-N.png
# and plot-N.png for each case, the cubic's also as dialog.png, main.png and plot.png, the
# File menu as file-menu.png, the save dialog as save-dialog.png, the root maps as
# rootmap-window-N.png, the root tables and graphs as roottable-LABEL.png and graph-LABEL.png,
# the message for a FIFO as fifo-message.png), the copied roots (roots-N.txt) and tables
# (roottable-LABEL.tsv) and the saved and exported files are left in OUTPUT_DIR.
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
        --server-args="-screen 0 1920x1080x24" bash "$(realpath "$0")" "$program" "$out"
fi

fail() {
    echo "e2e: $*" >&2
    exit 1
}

# The first visible window with exactly this title, waiting up to 30 s for it.
window_named() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# A click like click(), without waiting for the pointer to move: xdotool's --sync waits for
# ever when it already stands there, as it does after a click at the same place.
click_again() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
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

# What an earlier run saved and exported would make the file dialogs ask before replacing it.
rm -f "$out"/*.poly "$out"/*-export.* "$out"/rootmap-*.svg "$out"/rootmap-*.png
# The recent list and the last folder go to settings of the run's own.
export XDG_CONFIG_HOME="$out/config"
rm -rf "$XDG_CONFIG_HOME"

"$program" >"$out/polyroots.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main=$(window_named "Roots Of Polynomial") || true
[ -n "$main" ] || fail 'no window "Roots Of Polynomial"'
eval "$(xdotool getwindowgeometry --shell "$main")"
if [ "$WIDTH" -ne 800 ] || [ "$HEIGHT" -ne 610 ]; then
    fail "main window is ${WIDTH}x$HEIGHT, not 800x610"
fi
# The desktop ties the window to its entry by the window class that StartupWMClass names.
entry="$(dirname "$(realpath "$0")")/../../res/io.github.polyroots.Polyroots.desktop"
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [ -z "$class" ] || ! xdotool search --class "^$class\$" | grep -qx "$main"; then
    fail "the main window's class is not the desktop entry's StartupWMClass ($class)"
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
# No empty tool bar strip: the menu bar's last row and the rows under it to the equation's label
# are all the window's background.
[ "$(convert "$out/start.png" -crop 780x30+10+25 +repage -format %k info:)" -eq 1 ] \
    || fail "a strip is drawn under the menu bar"

# A double click on the root -1 of x^2 - 1 selects it whole, in the primary selection too, which
# a middle click pastes: "-1", not "1".
xdotool mousemove --sync --window "$main" 399 328 click --repeat 2 --delay 80 1
sleep 0.5
primary=$(xclip -o -selection primary 2>/dev/null || true)
[ "$primary" = "-1" ] || fail "a double click on -1 put \"$primary\" in the primary selection"

# The About box: its title and a picture of it.
click_again "$main" 145 10
sleep 0.5
click_again "$main" 174 34
about=$(window_named "About polyroots") || true
[ -n "$about" ] || fail 'Help > About opened no window "About polyroots"'
sleep 0.5
shot "$about" about.png
xdotool key Return
for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^About polyroots$' >/dev/null || break
    sleep 0.1
done

# Window ids of the visible plot windows, one a line.
plot_windows() {
    xdotool search --onlyvisible --name '^Plot Of Polynomial$' 2>/dev/null | sort || true
}

# The main window's roots as "Copy Roots" puts them on the clipboard (Ctrl+C with nothing
# selected), into the given file.
copy_roots() {
    click "$main" 400 20
    xdotool key Escape
    click "$main" 700 596
    xdotool key ctrl+c
    for _ in $(seq 30); do
        sleep 0.2
        xclip -o -selection clipboard >"$1" 2>/dev/null && [ -s "$1" ] && return 0
    done
    return 1
}

# The pixmap is the one gray (160, 160, 164) square of the plot window.
plot_drawn() {
    shot "$plot" "$plot_png"
    box=$(convert "$out/$plot_png" -fill black +opaque "#A0A0A4" -format "%@" info:)
    [[ $box =~ ^400x400\+([0-9]+)\+([0-9]+)$ ]]
}

# How many root rings the pixmap shows: runs of columns holding red pixels, apart by more than
# a ring's width.
ring_count() {
    convert "$out/$plot_png" -crop "400x400+$left+$top" +repage -depth 8 txt:- \
        | awk -F'[(),:]' 'NR > 1 && $4 >= 180 && $5 <= 90 && $6 <= 90 { split($1, at, ","); red[at[1] + 0] = 1 }
              END { runs = 0; last = -100
                    for (x = 0; x < 400; ++x) if (x in red) { if (x - last > 3) ++runs; last = x }
                    print runs }'
}

# Defines a polynomial through the dialog's text line and Enter, as a user would, and waits for
# its plot window; prints the time from Enter to the plot being shown.
define() {
    local label=$1 text=$2
    click "$main" 400 539
    dialog=$(window_named "Define Polynomial") || true
    [ -n "$dialog" ] || fail "$label: \"Define New Polynomial\" opened no window \"Define Polynomial\""
    xdotool windowmove --sync "$dialog" 820 0
    sleep 0.3
    type_into "$dialog" 100 46 "$text"
    sleep 0.3
    shot "$dialog" "dialog-$case.png"
    local before started now
    before=$(plot_windows)
    started=$(date +%s%N)
    xdotool key Return
    plot=""
    for _ in $(seq 300); do
        plot=$(comm -13 <(echo "$before") <(plot_windows) | head -n 1)
        [ -n "$plot" ] && break
        sleep 0.02
    done
    now=$(date +%s%N)
    [ -n "$plot" ] || fail "$label: Enter in the text line opened no window \"Plot Of Polynomial\""
    echo "e2e: $label: Create to plot window shown in $(((now - started) / 1000000)) ms"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Define Polynomial$' >/dev/null || break
        sleep 0.2
    done
    ! xdotool search --onlyvisible --name '^Define Polynomial$' >/dev/null \
        || fail "$label: the dialog stayed open after submitting"
    xdotool windowmove --sync "$plot" 820 260
    kill -0 "$pid" 2>/dev/null || fail "$label: polyroots ended during the session"
    plot_png="plot-$case.png"
    for _ in $(seq 30); do
        sleep 0.3
        ! plot_drawn || break
    done
    sleep 0.5
    plot_drawn || fail "$label: no 400x400 gray plot area (found $box)"
    left=${BASH_REMATCH[1]}
    top=${BASH_REMATCH[2]}
    shot "$main" "main-$case.png"
    roots="$out/roots-$case.txt"
    copy_roots "$roots" || fail "$label: Ctrl+C in the main window copied nothing"
}

# Checks on the copied roots: their number, how many carry each note, and their rings.
expect_roots() {
    local label=$1 lines=$2 added=$3 unconfirmed=$4 rings=$5
    local n a u r
    n=$(wc -l <"$roots")
    a=$(grep -c '# completion' "$roots" || true)
    u=$(grep -c 'not confirmed' "$roots" || true)
    r=$(ring_count)
    [ "$n" -eq "$lines" ] || fail "$label: $n roots listed, not $lines"
    [ "$a" -eq "$added" ] || fail "$label: $a roots added by completion, not $added"
    [ "$u" -eq "$unconfirmed" ] || fail "$label: $u roots not confirmed, not $unconfirmed"
    [ "$r" -eq "$rings" ] || fail "$label: $r root rings on the plot, not $rings"
}


# Opens the main window's File menu with the mouse and picks the entry of the given mnemonic.
file_menu() {
    click_again "$main" 20 10
    # A picture waits for the menu to be drawn; a key press only for it to be open.
    if [ -n "${2:-}" ]; then
        sleep 1
        import -window root "$out/$2"
    else
        sleep 0.3
    fi
    xdotool key "$1"
}

# Types the path into the file dialog of this title, which the last action opened, and presses
# Enter; waits for the dialog to go.
file_dialog() {
    local title=$1 path=$2 shotname=${3:-last-file-dialog.png} dialog
    dialog=$(window_named "$title") || true
    [ -n "$dialog" ] || fail "no file dialog \"$title\""
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 10 "$path"
    sleep 0.3
    import -window root "$out/$shotname"
    xdotool key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null || return 0
        sleep 0.1
    done
    fail "the file dialog \"$title\" stayed open"
}

# An exported picture: a PNG of the given size, or an SVG that parses, draws no embedded picture
# and holds the marks: at least this many search roots (opaque filled circles), added roots
# (opaque filled paths, the diamonds) and struck-through values (two strokes each in the false
# mark's red for a light background, #c80000). The legend shows one more of each kind shown.
# The file is written once the dialog has gone: wait for it.
written() {
    for _ in $(seq 50); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 was not written"
}
check_png() {
    written "$1"
    local size
    size=$(identify -format %wx%h "$1") || fail "$1 is no picture"
    [ "$size" = "$2" ] || fail "$1 is $size, not $2"
}
check_svg() {
    written "$1"
    python3 - "$@" <<'PYTHON' || fail "$1: the SVG does not hold the marks"
import sys
import xml.etree.ElementTree as tree
path, search, added, false = sys.argv[1], *map(int, sys.argv[2:5])
ns = "{http://www.w3.org/2000/svg}"
root = tree.parse(path).getroot()
if root.find(f".//{ns}image") is not None:
    sys.exit(f"{path}: an embedded picture")
def count(tag, keep):
    return sum(len(g.findall(f"{ns}{tag}")) for g in root.iter(f"{ns}g") if keep(g))
def opaque(g):
    return g.get("fill", "none") != "none" and g.get("fill-opacity") == "1"
circles = count("circle", opaque)
diamonds = count("path", opaque)
strokes = count("polyline", lambda g: g.get("stroke", "").lower() == "#c80000")
print(f"e2e: {path}: {circles} marks of search roots, {diamonds} of added roots, "
      f"{strokes} red strokes, legend included")
def with_legend(n):
    return n + 1 if n > 0 else 0
if circles < with_legend(search) or diamonds < with_legend(added) or strokes < 2 * with_legend(false):
    sys.exit(1)
PYTHON
}

# Opens the root map (Ctrl+M), waits for it to be drawn and takes its picture.
root_map_shot() {
    if [ -z "${rootmap:-}" ]; then
        click_again "$main" 600 20
        xdotool key ctrl+m
        rootmap=$(window_named "Root Map") || true
        [ -n "$rootmap" ] || fail "Ctrl+M opened no window \"Root Map\""
        xdotool windowmove --sync "$rootmap" 1260 0 2>/dev/null || true
    fi
    sleep 1
    shot "$rootmap" "$1"
}

case=1
define "(x-1)(x+2)(x-3)" "x^3 - 2x^2 - 5x + 6"
[ "$(sort -n "$roots" | tr '\n' ' ')" = "-2 1 3 " ] \
    || fail "(x-1)(x+2)(x-3): copied roots are $(tr '\n' ' ' <"$roots")"
expect_roots "(x-1)(x+2)(x-3)" 3 0 0 3
cp "$out/plot-1.png" "$out/plot.png"
cp "$out/main-1.png" "$out/main.png"
cp "$out/dialog-1.png" "$out/dialog.png"

# Pixels by their position in the pixmap.
pixmap_pixel() { pixel "$out/$plot_png" $((left + $1)) $((top + $2)); }
pixmap_near() { any_near "$out/$plot_png" $((left + $1)) $((top + $2)) "$3"; }

# Figures of (x - 1)(x + 2)(x - 3): x from -2.625 to 3.625, y from about -10.19 to 14.34, so the
# y axis is column 168, the x axis row 233, a dot per unit from column 40 to 360, and the curve
# has its maximum near (118, 100) and its minimum near (304, 300). The dots at the roots lie
# under the curve and their rings; those at -1 and 2 stand free.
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

# Saved with Ctrl+S through the file dialog; the plot exported as PNG and SVG from the File menu.
click_again "$main" 600 20
xdotool key ctrl+s
file_dialog "Save Polynomial" "$out/cubic.poly" save-dialog.png
written "$out/cubic.poly"
[ "$(tail -n 1 "$out/cubic.poly")" = "x^3 - 2x^2 - 5x + 6" ] \
    || fail "the saved file holds $(cat "$out/cubic.poly")"
title=$(xdotool getwindowname "$main")
[ "$title" = "cubic.poly — Roots Of Polynomial" ] || fail "after the save the title is \"$title\""
file_menu p file-menu.png
file_dialog "Export Plot" "$out/plot-export.png"
written "$out/plot-export.png"
box=$(convert "$out/plot-export.png" -fill black +opaque "#A0A0A4" -format "%@" info:)
[[ $box =~ ^400x400\+ ]] || fail "the exported plot holds no whole 400x400 plot area ($box)"
file_menu p
file_dialog "Export Plot" "$out/plot-export.svg"
written "$out/plot-export.svg"
# Drawn, not the pixmap embedded: the curve a blue line cut to the 400 x 400 square (an SVG holds
# no clip): the 79 of its 81 samples in the square and the point where it enters through the
# bottom edge; the cubic's three roots red rings.
python3 - "$out/plot-export.svg" <<'PYTHON' || fail "the exported plot's SVG does not hold the plot drawn"
import sys
import xml.etree.ElementTree as tree
ns = "{http://www.w3.org/2000/svg}"
root = tree.parse(sys.argv[1]).getroot()
if root.find(f".//{ns}image") is not None:
    sys.exit("an embedded picture")
groups = list(root.iter(f"{ns}g"))
lines = [[tuple(map(float, xy.split(","))) for xy in p.get("points").split()]
         for g in groups if g.get("stroke") == "#0000ff" for p in g.findall(f"{ns}polyline")]
if any(not (0 <= x <= 400 and 0 <= y <= 400) for line in lines for x, y in line):
    sys.exit("a curve point outside the plot's square")
curve = max(map(len, lines), default=0)
rings = sum(len(g.findall(f"{ns}circle")) for g in groups
            if g.get("stroke") == "#ff0000" and g.get("fill") == "none")
print(f"e2e: {sys.argv[1]}: a curve of {curve} points, {rings} root rings")
if curve != 80 or rings != 3:
    sys.exit(1)
PYTHON

case=2
define "x(x+1)(x-1)...(x-9)" "x(x+1)(x-1)(x-2)(x-3)(x-4)(x-5)(x-6)(x-7)(x-8)(x-9)"
expect_roots "x(x+1)(x-1)...(x-9)" 11 10 0 11
[ "$(head -n 1 "$roots")" = "-1" ] || fail "x(x+1)(x-1)...(x-9): the search's root is not -1 first"

case=3
define "x^12+60000x^10-1e9" "x^12 + 60000x^10 - 1e9"
expect_roots "x^12+60000x^10-1e9" 22 10 10 2
# Its root map: two search roots, ten struck-through values, ten added roots.
root_map_shot rootmap-window-3.png
file_menu m
file_dialog "Export Root Map" "$out/rootmap-3.png"
check_png "$out/rootmap-3.png" 800x800
file_menu m
file_dialog "Export Root Map" "$out/rootmap-3.svg"
check_svg "$out/rootmap-3.svg" 2 10 10

case=4
define "x^22-1" "x^22 - 1"
expect_roots "x^22-1" 22 0 0 2

case=5
define "0.01x^22-1e10x^20" "0.01x^22 - 1e10x^20"
expect_roots "0.01x^22-1e10x^20" 22 0 0 3

case=6
define "x^21-1" "x^21 - 1"
# The search finds none of the 21 roots of unity; completion adds them all.
expect_roots "x^21-1" 21 21 0 1
# Its list a little longer than the room: shown from its top, the scroll bar's thumb is drawn at
# the top, darker than the groove's end below it. Where the fonts are a little smaller (Debian 13)
# the list fits and no scroll bar is drawn: both points then show the window's background.
read -r top _ < <(pixel "$out/main-6.png" 783 200)
read -r bottom _ < <(pixel "$out/main-6.png" 783 503)
read -r background _ < <(pixel "$out/main-6.png" 400 60)
if [ "$top" -eq "$background" ] && [ "$bottom" -eq "$background" ]; then
    echo "e2e: x^21-1: the list fits its room, no scroll bar to check"
else
    [ "$top" -le $((bottom - 20)) ] \
        || fail "x^21-1: the scroll bar is not drawn with its thumb at the top ($top above, $bottom below)"
fi
# The open root map follows the new polynomial: 21 added roots on the unit circle.
root_map_shot rootmap-window-6.png
file_menu m
file_dialog "Export Root Map" "$out/rootmap-6.png"
check_png "$out/rootmap-6.png" 800x800
file_menu m
file_dialog "Export Root Map" "$out/rootmap-6.svg"
check_svg "$out/rootmap-6.svg" 0 21 0

case=7
define "x^2" "x^2"
[ "$(wc -l <"$roots")" -eq 2 ] || fail "x^2: $(wc -l <"$roots") roots listed, not 2"
# Its root map: the double root at 0 with its count, the legend under the data.
root_map_shot rootmap-window-7.png

# The saved cubic opened again with Ctrl+O: the same roots, to the last digit.
click_again "$main" 600 20
xdotool key ctrl+o
file_dialog "Open Polynomial" "$out/cubic.poly"
copy_roots "$out/roots-opened.txt" || fail "no roots copied after opening cubic.poly"
cmp -s "$out/roots-1.txt" "$out/roots-opened.txt" \
    || fail "cubic.poly opened with roots $(tr '\n' ' ' <"$out/roots-opened.txt")"

# Ctrl+Q in the root map ends the program, the main and plot windows with it.
title=$(xdotool getwindowname "$main")
[ "$title" = "cubic.poly — Roots Of Polynomial" ] || fail "after the open the title is \"$title\""
click_again "$rootmap" 300 20
xdotool key ctrl+q
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$pid" 2>/dev/null || fail "Ctrl+Q did not end polyroots"
wait "$pid" || fail "polyroots ended with status $? after Ctrl+Q"

# A new program started with the saved file, and one with the polynomial as its argument, show
# the roots the first one found.
restart=1
for argument in "$out/cubic.poly" "x^3 - 2x^2 - 5x + 6"; do
    "$program" "$argument" >"$out/polyroots-$restart.log" 2>&1 &
    pid=$!
    # A file's name comes first in the title.
    name="Roots Of Polynomial"
    [ -f "$argument" ] && name="$(basename "$argument") — $name"
    main=$(window_named "${name//./\\.}") || true
    [ -n "$main" ] || fail "polyroots \"$argument\" showed no main window"
    xdotool windowmove --sync "$main" 0 0
    sleep 1
    shot "$main" "restart-$restart.png"
    copy_roots "$out/roots-restart-$restart.txt" || fail "polyroots \"$argument\": no roots copied"
    cmp -s "$out/roots-1.txt" "$out/roots-restart-$restart.txt" \
        || fail "polyroots \"$argument\" shows $(tr '\n' ' ' <"$out/roots-restart-$restart.txt")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    restart=$((restart + 1))
done

# The root table and the graph of a program started with a polynomial: Ctrl+T in the main
# window opens "Root Table", where Ctrl+A and Ctrl+C copy the whole table as tab-separated text
# (roottable-LABEL.tsv) and its picture is taken (roottable-LABEL.png); Ctrl+G opens "Graph",
# whose picture is taken with a read-out at the cursor and a point typed into "Evaluate at:"
# (graph-LABEL.png). Prints nothing; fails on a window that does not open or a copy that is empty.
views_session() {
    local label=$1 text=$2 point=$3
    "$program" "$text" >"$out/polyroots-views-$label.log" 2>&1 &
    pid=$!
    main=$(window_named "Roots Of Polynomial") || true
    [ -n "$main" ] || fail "polyroots \"$text\" showed no main window"
    xdotool windowmove --sync "$main" 0 0
    sleep 1
    for plot in $(plot_windows); do
        xdotool windowmove "$plot" 1460 0
    done
    click_again "$main" 600 20
    xdotool key Escape ctrl+t
    local table graph
    table=$(window_named "Root Table") || true
    [ -n "$table" ] || fail "$label: Ctrl+T opened no window \"Root Table\""
    xdotool windowmove --sync "$table" 0 640
    sleep 0.5
    # A click on the first row gives the table the keyboard; Ctrl+A selects every row.
    click_again "$table" 300 60
    xdotool key ctrl+a ctrl+c
    local tsv="$out/roottable-$label.tsv"
    rm -f "$tsv"
    for _ in $(seq 30); do
        sleep 0.2
        xclip -o -selection clipboard >"$tsv" 2>/dev/null && [ -s "$tsv" ] && break
    done
    [ -s "$tsv" ] || fail "$label: Ctrl+A, Ctrl+C in the root table copied nothing"
    # The whole table selected is drawn in the selection's colour: one row clicked again shows it.
    click_again "$table" 300 60
    sleep 0.3
    shot "$table" "roottable-$label.png"

    click_again "$main" 600 20
    xdotool key Escape ctrl+g
    graph=$(window_named "Graph") || true
    [ -n "$graph" ] || fail "$label: Ctrl+G opened no window \"Graph\""
    xdotool windowmove --sync "$graph" 1040 0
    sleep 0.5
    # The field "Evaluate at:" in the row under the plot, then the cursor over the plot.
    local graph_height
    graph_height=$(height_of "$graph")
    click_again "$graph" 160 $((graph_height - 39))
    xdotool type --delay 10 "$point"
    xdotool mousemove --sync --window "$graph" 560 170
    sleep 1
    shot "$graph" "graph-$label.png"
    local colours
    colours=$(convert "$out/graph-$label.png" -format %k info:)
    [ "$colours" -gt 8 ] || fail "$label: the graph window holds $colours colours"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# Cells of the copied table: column N (1-based) of each row under the header, sorted.
table_column() {
    tail -n +2 "$out/roottable-$1.tsv" | cut -f "$2" | sort -g | tr '\n' ' '
}

views_session cubic "x^3 - 2x^2 - 5x + 6" "2.5"
[ "$(head -n 1 "$out/roottable-cubic.tsv")" = "$(printf 'value\tnearest value\t|z|\targument (\u00b0)\tmultiplicity\tradius\tstage\tconfirmed')" ] \
    || fail "the root table's header is $(head -n 1 "$out/roottable-cubic.tsv")"
[ "$(wc -l <"$out/roottable-cubic.tsv")" -eq 4 ] || fail "the cubic's table is not a header and three rows"
[ "$(table_column cubic 1)" = "-2 1 3 " ] || fail "the cubic's table lists $(table_column cubic 1)"
views_session triple "(x-1)^3 (x+2)" "1.001"
[ "$(wc -l <"$out/roottable-triple.tsv")" -eq 3 ] || fail "(x-1)^3 (x+2): not two rows"
[ "$(table_column triple 5)" = "1 3 " ] || fail "(x-1)^3 (x+2): multiplicities $(table_column triple 5)"
views_session unity "x^21 - 1" "0.5 +0.5i"
[ "$(wc -l <"$out/roottable-unity.tsv")" -eq 22 ] || fail "x^21 - 1: not 21 rows"
[ "$(tail -n +2 "$out/roottable-unity.tsv" | cut -f 7 | sort -u)" = "completion" ] \
    || fail "x^21 - 1: not every row added by completion"
views_session wide "0.01x^22 - 1e10x^20" "5e5"
[ "$(wc -l <"$out/roottable-wide.tsv")" -eq 4 ] || fail "0.01x^22 - 1e10x^20: not three rows"
[ "$(table_column wide 5)" = "1 1 20 " ] || fail "0.01x^22 - 1e10x^20: multiplicities $(table_column wide 5)"

# A FIFO named on the command line is refused before it is opened, with a message that says what
# it is, and the program goes on with its own polynomial.
fifo="$out/pipe.poly"
rm -f "$fifo"
mkfifo "$fifo"
"$program" "$fifo" >"$out/polyroots-fifo.log" 2>&1 &
pid=$!
message=$(window_named "Open Polynomial") || true
[ -n "$message" ] || fail "polyroots FIFO showed no message"
sleep 0.5
shot "$message" fifo-message.png
xdotool windowfocus --sync "$message" key Return
main=$(window_named "Roots Of Polynomial") || true
[ -n "$main" ] || fail "polyroots FIFO showed no main window"
copy_roots "$out/roots-fifo.txt" || fail "polyroots FIFO: no roots copied after its message"
[ "$(tr '\n' ' ' <"$out/roots-fifo.txt")" = "-1 1 " ] \
    || fail "polyroots FIFO shows $(tr '\n' ' ' <"$out/roots-fifo.txt"), not the roots of x^2 - 1"
kill "$pid"
wait "$pid" 2>/dev/null || true
rm -f "$fifo"

echo "e2e: six polynomials through the real windows: roots listed, marked and added as expected, plots with axes, dots, curve and root rings; the cubic saved, opened again and on the command line with the same roots; plot and root maps exported as PNG and SVG; root tables copied and graphs opened for four polynomials; a FIFO on the command line refused with a message"
