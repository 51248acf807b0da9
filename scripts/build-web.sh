#!/usr/bin/env bash
# Builds the web edition in the Debian 13 root of the build tools
# (scripts/debian-13-tools.bash, cached outside the clone), with that root's
# emscripten, into build-web/:
#
#   scripts/build-web.sh [--tests]
#
#   build-web/kwaro-kalkulator.html   the page, one file, everything inside
#   build-web/kwaro_core.js           the core's module alone (for Node.js)
#   build-web/emscripten-version      the version of Debian's emscripten used
#
# With --tests the core's own tests, compiled to WebAssembly, run under the
# root's Node.js. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
run_tests=
[[ ${1:-} == --tests ]] && run_tests=1

source "$root/scripts/debian-13-tools.bash"
mkdir -p "$root/build-web"
debian_13_tools_run '
    emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKWARO_WEB_TESTS='"$([[ -n $run_tests ]] && echo ON || echo OFF)"' >/dev/null
    cmake --build build-web
    dpkg-query -W -f="\${Version}\n" emscripten >build-web/emscripten-version
    if [[ -n "'"$run_tests"'" ]]; then
        ctest --test-dir build-web --output-on-failure
    fi'
echo "$root/build-web/kwaro-kalkulator.html"
