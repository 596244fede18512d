#!/bin/sh
# Prepares a Wine prefix for running the program: created once, and with
# Chinese glyphs linked into Wine's own window fonts (title bars, message
# boxes), which a Chinese Windows has out of the box. Safe to run again.
set -eu
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
if [ ! -f "$prefix/.lingxi-ready" ]; then
    mkdir -p "$prefix"
    env -u DISPLAY wineboot -i >/dev/null 2>&1
    key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    for face in Tahoma "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
        env -u DISPLAY wine reg add "$key" /v "$face" /t REG_MULTI_SZ \
            /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    wineserver -w
    touch "$prefix/.lingxi-ready"
fi
