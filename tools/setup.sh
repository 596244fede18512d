#!/bin/sh
# Installs, with apt-get, whatever the build and the tests need and this
# machine lacks. Safe to run again: it does nothing when all is present.
set -eu

need=""
want() { # want <command-or-dpkg-name> <package>
    case "$1" in
    /*) [ -e "$1" ] || need="$need $2" ;;
    *) command -v "$1" >/dev/null 2>&1 || need="$need $2" ;;
    esac
}

want cmake cmake
want g++ g++
want make make
want /usr/include/gtest/gtest.h libgtest-dev
want /usr/include/gmock/gmock.h libgmock-dev
want /usr/include/benchmark/benchmark.h libbenchmark-dev
want x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64
want x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64
want /usr/lib/wine/wine64 wine64
want wine wine
want Xvfb xvfb
want xdotool xdotool
want /usr/bin/convert imagemagick
want /usr/bin/import imagemagick
want xwininfo x11-utils
want clang-format clang-format
want clang++ clang
want run-clang-tidy clang-tidy
want /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a libclang-rt-14-dev
want python3 python3
want /usr/share/fonts/truetype/wqy/wqy-microhei.ttc fonts-wqy-microhei
# The release's HTML guides are made from the Markdown by pandoc.
want pandoc pandoc
# `setup.sh pages`: Chromium, through which tools/guide-pages.sh looks at
# the pages as a reader would; make test does not need it.
[ "${1:-}" = pages ] && want chromium chromium
# `setup.sh bench`: OpenCV's image processing too, the benchmarks' yardstick.
[ "${1:-}" = bench ] && want /usr/include/opencv4/opencv2/imgproc.hpp libopencv-imgproc-dev

[ -z "$need" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing$need" >&2
$SUDO apt-get update -q >&2
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $need >&2
