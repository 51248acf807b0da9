#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KWARO_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
if [[ -x "$build/ui/kwaro" ]]; then
    exec "$build/ui/kwaro" "$@"
fi
echo "Built the core and its tests; the window is not part of the build yet."
