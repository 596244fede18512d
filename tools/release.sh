#!/bin/sh
# Packs the release: build/release/lingxi-<version>.zip with the program,
# both guides as HTML pages made from their Markdown by pandoc, with the
# pictures beside them, and the example scripts. $1 is the Windows build
# folder, which holds lingxi.exe and version.txt.
set -eu
build="${1:-build/windows}"
top="$(cd "$(dirname "$0")/.." && pwd)"
version="$(cat "$build/version.txt")"
pages="$top/build/release/pages"
rm -rf "$pages"
mkdir -p "$pages"
for guide in 使用说明 guide.en; do
    case "$guide" in
    *.en) lang=en ;;
    *) lang=zh-CN ;;
    esac
    # The page's title is the guide's first heading.
    title="$(sed -n '1s/^# //p' "$top/docs/$guide.md")"
    pandoc --from gfm+east_asian_line_breaks --to html5 --standalone --metadata "pagetitle=$title" \
        --variable "lang=$lang" --include-in-header "$top/tools/guide.css.html" \
        --lua-filter "$top/tools/guide-links.lua" \
        --output "$pages/$guide.html" "$top/docs/$guide.md"
done
zip="$top/build/release/lingxi-$version.zip"
python3 - "$zip" "$build/lingxi.exe" "$top" "$pages" <<'PYTHON'
import sys
import zipfile
from pathlib import Path

zip_path, exe, top, pages = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(exe, "lingxi.exe")
    for page in sorted(pages.glob("*.html")):
        archive.write(page, page.name)
    for picture in sorted((top / "docs" / "images").glob("*.png")):
        archive.write(picture, f"images/{picture.name}")
    archive.write(top / "examples" / "灵犀快守.ini", "examples/灵犀快守.ini")
PYTHON
echo "$zip"
