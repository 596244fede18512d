#!/bin/sh
# Prepares a Wine prefix for running the program: created once, and with
# Chinese glyphs linked into Wine's own window fonts (title bars, message
# boxes), which a Chinese Windows has out of the box. Safe to run again.
set -eu
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
# Wine's first start in a fresh prefix now and then fails on a machine
# whose cores are busy with builds: each command is tried up to three
# times, the prefix's server ended between tries.
retry() {
    for try in 1 2 3; do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        wineserver -k >/dev/null 2>&1 || true
        sleep "$try"
    done
    return 1
}
if [ ! -f "$prefix/.lingxi-ready" ]; then
    mkdir -p "$prefix"
    retry env -u DISPLAY wineboot -i
    key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    for face in Tahoma "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
        retry env -u DISPLAY wine reg add "$key" /v "$face" /t REG_MULTI_SZ \
            /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f
    done
    wineserver -w
    touch "$prefix/.lingxi-ready"
fi
