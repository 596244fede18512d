#!/bin/sh
# Makes the user guide's pictures again from the real program under Wine at
# 96 DPI: docs/images/main-window.png, the main window with the example
# scripts and a numbered badge on each part that the guides explain.
#   tools/guide-pictures.sh [lingxi.exe]
set -eu
top="$(cd "$(dirname "$0")/.." && pwd)"
exe="${1:-$top/build/windows/lingxi.exe}"
mkdir -p "$top/docs/images"
raw="$(mktemp --suffix=.png)"
trap 'rm -f "$raw"' EXIT
"$top/tools/screenshot.sh" "$exe" 96 "$raw" "$top/examples/灵犀快守.ini"

# Where the window's client area starts in the picture, and the badges:
# number, then the client point (96 DPI) the badge sits on. A badge beside a
# long label (3, 5, 6, 12) sits past the end of its control, on the empty
# part of the list beside it, so that the whole label shows.
left=3
top_edge=72
badges="1 290 20
2 80 73
3 95 125
4 80 152
5 95 179
6 95 196
7 80 213
8 80 234
9 80 257
10 290 285
11 80 346
12 95 397
13 270 450
14 80 484"
draw=""
echo "$badges" | {
    while read -r number x y; do
        cx=$((left + x))
        cy=$((top_edge + y))
        shift_x=$((cx - 4 - 3 * (${#number} - 1)))
        draw="$draw -fill 'rgb(229,59,46)' -stroke white -strokewidth 1 -draw 'circle $cx,$cy $((cx + 9)),$cy'"
        draw="$draw -fill white -stroke none -pointsize 12 -annotate +$shift_x+$((cy + 4)) '$number'"
    done
    eval convert "'$raw'" -font DejaVu-Sans-Bold $draw "'$top/docs/images/main-window.png'"
}
echo "$top/docs/images/main-window.png"
