#!/usr/bin/env bash
# Writes DIST/SHA256SUMS anew: the SHA-256 of every package in that folder
# (the Debian package, the Windows installer and zip), by name, as
# `sha256sum --check SHA256SUMS` reads it. The packaging scripts call it
# after each package they write.
#
#   scripts/write-checksums.sh DIST
set -euo pipefail
cd "$1"
shopt -s nullglob
export LC_ALL=C # the same order of names on every machine
packages=(kwaro_*.deb kwaro-*-win64-setup.exe kwaro-*-win64.zip)
if ((${#packages[@]})); then
    sha256sum -- "${packages[@]}" >SHA256SUMS
else
    rm -f SHA256SUMS
fi
