#!/bin/sh
# Runs the end-to-end tests against the cross-built program in $1, their
# modules on a few workers side by side (run_parallel.py); more arguments
# name the modules to run instead of all.
set -eu
build="$(cd "${1:-build/windows}" && pwd)"
shift || true
exec python3 "$(dirname "$0")/run_parallel.py" "$build" "$@"
