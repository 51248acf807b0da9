#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${KWARO_BUILD_DIR:-$root/build}")"
"$root/scripts/build.sh"
exec "$build/ui/kwaro" "$@"
