#!/usr/bin/env bash
# Builds the program and saves pictures of the order window as a user sees
# it, under a virtual X server: start.png (one empty line), order.png and
# order-tall.png (an order of three lines), long-texts.png (the longest
# texts). Pictures go to $1 or screenshots/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${KWARO_BUILD_DIR:-$root/build}")"
out="$(realpath -m "${1:-$root/screenshots}")"
"$root/scripts/build.sh"
mkdir -p "$out"
cd "$(mktemp -d)"  # the order document of the pictures' order lands here
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/screenshots/kwaro_screenshots" "$out"
echo "Saved: $out/start.png $out/order.png $out/order-tall.png $out/long-texts.png"
