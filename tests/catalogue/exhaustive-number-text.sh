#!/usr/bin/env bash
# Holds the line price's number text to the standard library's std::to_chars
# on every finite 32-bit float, both signs (exhaustive_number_text, on every
# core). It takes minutes, so it runs as a step of its own, not in ctest:
#
#   tests/catalogue/exhaustive-number-text.sh [threads]
#
# Builds in build/ (or $KWARO_BUILD_DIR), configured by scripts/build.sh
# when it is not yet.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${KWARO_BUILD_DIR:-$root/build}")"
[[ -f $build/build.ninja ]] || "$root/scripts/build.sh"
cmake --build "$build" --target exhaustive_number_text
"$build/tests/catalogue/exhaustive_number_text" "$@"
