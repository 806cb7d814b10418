#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every
# test on a virtual X display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh all
# The include table of CONVENTIONS.md: no include runs upwards or sideways.
tools/check-includes.py
cmake --preset linux >/dev/null
cmake --build --preset linux
tools/with-xvfb.sh ctest --preset linux
# The whole suite again under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: any report fails the run. Mesa's software
# driver is preloaded, so that it stays loaded until the leak check and what
# it keeps for the process is still seen as reachable (tests/lsan.supp). Up
# to Mesa 24.0 (Debian 12) the driver is dri/swrast_dri.so; later Mesas
# (Debian 13) build every driver into libgallium-<version>.so, which
# libGLX_mesa links, and swrast_dri.so is a small loader left for old callers.
shopt -s nullglob
drivers=(/usr/lib/*/libgallium-*.so /usr/lib/*/dri/swrast_dri.so)
shopt -u nullglob
[ ${#drivers[@]} -gt 0 ] || { echo "test.sh: Mesa's software driver is not installed (libgl1-mesa-dri)" >&2; exit 1; }
export QUELLOR_SANITIZE_PRELOAD="${drivers[0]}"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
tools/with-xvfb.sh ctest --preset sanitize
# The fuzz targets for a bounded time (tools/fuzz.sh <seconds> runs longer).
tools/fuzz.sh 20
tools/windows-tests.sh
tools/web-tests.sh
# The release packages (the .deb, the Windows .zip and installer, the web
# .zip), made and checked.
tools/make-packages.sh >/dev/null
tools/check-packages.sh
