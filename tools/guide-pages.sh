#!/bin/sh
# Renders each HTML guide of the release zip, as a browser shows it offline,
# into one picture per page: build/release/pages-seen/<page>.png. For looking
# at the pages after a change of the guides or of their style.
#   tools/guide-pages.sh [release zip]
set -eu
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/setup.sh" pages
zip="${1:-$(ls -t "$top"/build/release/lingxi-*.zip | head -n 1)}"
out="$top/build/release/pages-seen"
unpacked="$(mktemp -d)"
profile="$(mktemp -d)"
trap 'rm -rf "$unpacked" "$profile"' EXIT
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$zip" "$unpacked"
mkdir -p "$out"
for page in "$unpacked"/*.html; do
    picture="$out/$(basename "$page" .html).png"
    # A window taller than any page; the blank below the text is cut off.
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
        --user-data-dir="$profile" --window-size=1100,16000 \
        --screenshot="$picture" "file://$page" >/dev/null 2>&1
    bottom="$(convert "$picture" -trim -format '%[fx:page.y+h]' info:)"
    convert "$picture" -crop "1100x$((bottom + 40))+0+0" +repage "$picture"
    echo "$picture"
done
