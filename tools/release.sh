#!/bin/sh
# Packs the release: build/release/lingxi-<version>.zip with the program,
# both guides with their pictures and the example scripts. $1 is the
# Windows build folder, which holds lingxi.exe and version.txt.
set -eu
build="${1:-build/windows}"
top="$(cd "$(dirname "$0")/.." && pwd)"
version="$(cat "$build/version.txt")"
mkdir -p "$top/build/release"
zip="$top/build/release/lingxi-$version.zip"
python3 - "$zip" "$build/lingxi.exe" "$top" <<'PYTHON'
import sys
import zipfile
from pathlib import Path

zip_path, exe, top = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(exe, "lingxi.exe")
    archive.write(top / "docs" / "使用说明.md", "使用说明.md")
    archive.write(top / "docs" / "guide.en.md", "guide.en.md")
    for picture in sorted((top / "docs" / "images").glob("*.png")):
        archive.write(picture, f"images/{picture.name}")
    archive.write(top / "examples" / "灵犀快守.ini", "examples/灵犀快守.ini")
PYTHON
echo "$zip"
