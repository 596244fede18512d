#!/bin/sh
# Starts the built program under Wine: on the current display, or, without
# one, on a virtual display of its own (take a look with
# `import -display :99 -window root shot.png`).
set -eu
exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/run-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export LANG=C.UTF-8
"$root/tools/wine-prefix.sh" "$WINEPREFIX"
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:99
    if [ ! -e /tmp/.X11-unix/X99 ]; then
        Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        while [ ! -e /tmp/.X11-unix/X99 ]; do sleep 0.1; done
    fi
    echo "run: no display given; started on the virtual display :99" >&2
fi
exec wine "$exe"
