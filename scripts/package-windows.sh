#!/usr/bin/env bash
# Builds the program for Windows in Release into build-windows/ (or
# $KWARO_WINDOWS_BUILD_DIR), the build the Windows tests run from, and writes
# its installer and its zip into dist/ (only the program and what it needs
# are installed, never a test):
#   dist/kwaro-<version>-win64-setup.exe   (CPack's NSIS generator)
#   dist/kwaro-<version>-win64.zip         (the same files, to run unpacked)
# Needs root the first time, to install packages; builds Qt for Windows
# first where its cache lacks it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KWARO_WINDOWS_BUILD_DIR:-$root/build-windows}"
dist="$root/dist"

"$root/scripts/install-deps.sh" nsis >&2
KWARO_WINDOWS_BUILD_DIR="$build" "$root/scripts/build-windows.sh"

rm -rf "$build/packages"
(cd "$build" && cpack -B "$build/packages" >&2)
mkdir -p "$dist"
rm -f "$dist"/kwaro-*-win64-setup.exe "$dist"/kwaro-*-win64.zip
mv "$build"/packages/kwaro-*-win64-setup.exe "$build"/packages/kwaro-*-win64.zip "$dist/"
ls -l "$dist"/kwaro-*-win64-setup.exe "$dist"/kwaro-*-win64.zip
