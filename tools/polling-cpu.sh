#!/bin/sh
# Measures the processor time that the program and the Wine server use over
# 10 seconds while the custom hotkey is the trigger (the keyboard polled
# every 5 ms), or another trigger index:
#   tools/polling-cpu.sh build/windows/lingxi.exe [trigger index]
set -eu
exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="$root/build/cpu-prefix" WINEDEBUG=-all LANG=C.UTF-8
"$root/tools/wine-prefix.sh" "$WINEPREFIX"
export DISPLAY=:197
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
run="$(mktemp -d)"
trap 'wineserver -k; kill $xvfb; rm -rf "$run"' EXIT
cp "$exe" "$run/lingxi.exe"
# "[自定义热键]=Go|130|97" and "[热键代码]=" the trigger (4 unless given), in GBK.
printf '[\327\324\266\250\322\345\310\310\274\374]=Go|130|97\r\n' >"$run/灵犀快守.ini"
printf '[\310\310\274\374\264\372\302\353]=%s' "${2:-4}" >>"$run/灵犀快守.ini"
wine "$run/lingxi.exe" >/dev/null 2>&1 &
sleep 8

ticks() { # processor time of every thread of the process named $1, in ns
    for pid in $(pgrep -x "$1"); do
        cat /proc/"$pid"/task/*/schedstat
    done | awk '{ s += $1 } END { printf "%d", s }'
}
program0=$(ticks 'lingxi.exe')
server0=$(ticks 'wineserver64')
sleep 10
program1=$(ticks 'lingxi.exe')
server1=$(ticks 'wineserver64')
awk -v p0="$program0" -v p1="$program1" -v s0="$server0" -v s1="$server1" 'BEGIN {
    printf "program: %.3f %% of one core\nwineserver: %.3f %% of one core\n",
        (p1 - p0) / 1e8, (s1 - s0) / 1e8 }'
