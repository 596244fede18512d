#!/bin/sh
# Takes a picture of the main window under Wine at a given DPI:
#   tools/screenshot.sh <lingxi.exe> <dpi> <out.png> [settings file]
# With a settings file, the program starts with its scripts.
# It runs in a prefix of its own and in Wine's virtual desktop, which draws
# the window frames that a bare X server lacks.
set -eu
exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
dpi="$2"
out="$3"
settings="${4:-}"
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="$root/build/shot-prefix-$dpi" WINEDEBUG=-all LANG=C.UTF-8
"$root/tools/wine-prefix.sh" "$WINEPREFIX"
env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
wineserver -w
display=:$((150 + dpi % 97))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k; kill $xvfb' EXIT
export DISPLAY="$display"
run="$(mktemp -d)"
cp "$exe" "$run/lingxi.exe"
[ -n "$settings" ] && cp "$settings" "$run/灵犀快守.ini"
wine explorer /desktop=shot,1280x1024 "$run/lingxi.exe" >/dev/null 2>&1 &
sleep 8
width=$((322 * dpi / 96 + 20))
height=$((525 * dpi / 96 + 80))
import -window root -crop "${width}x${height}+0+0" "$out"
rm -rf "$run"
