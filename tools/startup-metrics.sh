#!/bin/sh
# Measures the program under Wine on a virtual display: the time from the
# process start until its main window is on the screen (five starts; the
# first, which warms Wine's caches, is left out), the exe's size, and its
# working set once started.
#   tools/startup-metrics.sh [build folder]
set -eu
build="$(cd "${1:-build/windows}" && pwd)"
top="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="$build/e2e-prefix" WINEDEBUG=-all LANG=C.UTF-8
"$top/tools/wine-prefix.sh" "$WINEPREFIX"
display=:$((300 + $$ % 90))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
run="$(mktemp -d)"
trap 'wineserver -k 2>/dev/null; kill $xvfb; rm -rf "$run"' EXIT
export DISPLAY="$display"
sleep 1
cp "$build/lingxi.exe" "$run/lingxi.exe"
for attempt in 0 1 2 3 4 5; do
    start=$(date +%s%N)
    wine "$run/lingxi.exe" >/dev/null 2>&1 &
    program=$!
    until xwininfo -root -tree 2>/dev/null | grep -q '灵犀快手'; do sleep 0.01; done
    end=$(date +%s%N)
    if [ "$attempt" -gt 0 ]; then
        echo "start to window: $(((end - start) / 1000000)) ms"
    fi
    if [ "$attempt" -eq 5 ]; then
        sleep 1
        echo "working set, peak (KB): $(wine "$build/lingxi_driver.exe" memory 2>/dev/null)"
    fi
    wine "$build/lingxi_driver.exe" close >/dev/null 2>&1
    wait "$program"
    while xwininfo -root -tree 2>/dev/null | grep -q '灵犀快手'; do sleep 0.05; done
done
echo "exe size: $(stat -c %s "$build/lingxi.exe") bytes"
