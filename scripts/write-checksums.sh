#!/usr/bin/env bash
# Writes DIST/SHA256SUMS anew: the SHA-256 of every file in that folder (the
# packages, the archive of Qt's source, the bill of materials), by name, as
# `sha256sum --check SHA256SUMS` reads it. The packaging scripts call it
# after each package they write.
#
#   scripts/write-checksums.sh DIST
set -euo pipefail
cd "$1"
export LC_ALL=C # the same order of names on every machine
mapfile -t files < <(find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort)
if ((${#files[@]})); then
    sha256sum -- "${files[@]}" >SHA256SUMS
else
    rm -f SHA256SUMS
fi
