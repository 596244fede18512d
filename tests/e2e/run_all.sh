#!/bin/sh
# Runs the end-to-end tests against the cross-built program in $1.
set -eu
build="$(cd "${1:-build/windows}" && pwd)"
cd "$(dirname "$0")"
LINGXI_BUILD="$build" exec python3 -m unittest discover -s . -p 'test_*.py' -v
