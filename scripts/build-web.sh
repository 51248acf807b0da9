#!/usr/bin/env bash
# Builds the web edition in the Debian 13 root of the build tools
# (scripts/debian-13-tools.bash, cached outside the clone), with that root's
# emscripten, into build-web/:
#
#   scripts/build-web.sh [--tests]
#
#   build-web/kwaro-kalkulator.html   the page, one file, everything inside
#   build-web/kwaro_core.js           the core's module alone (for Node.js)
#   build-web/kwaro_core.js.symbols   its functions' names, and
#   build-web/kwaro_core.map          the linker's map, for the size profile
#                                     (bench/web/module-size-profile.py)
#   build-web/emscripten-version      the version of Debian's emscripten used
#
# With --tests the core's own tests, compiled to WebAssembly, run under the
# root's Node.js. The closure compiler that makes the module's glue small
# (npm's google-closure-compiler, pinned in web/closure/package-lock.json)
# is installed with this machine's npm, as the root has Node.js but no npm;
# it runs in the root. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
run_tests=
[[ ${1:-} == --tests ]] && run_tests=1

source "$root/scripts/debian-13-tools.bash"
mkdir -p "$root/build-web"

# npm ci again only when the lock file changed since the last install.
closure="$root/web/closure"
if ! cmp -s "$closure/package-lock.json" "$closure/node_modules/.kwaro-installed-lock.json"; then
    command -v node >/dev/null && command -v npm >/dev/null || "$root/scripts/install-deps.sh" nodejs npm >&2
    (cd "$closure" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2)
    cp "$closure/package-lock.json" "$closure/node_modules/.kwaro-installed-lock.json"
fi
debian_13_tools_run '
    emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKWARO_WEB_TESTS='"$([[ -n $run_tests ]] && echo ON || echo OFF)"' >/dev/null
    cmake --build build-web
    dpkg-query -W -f="\${Version}\n" emscripten >build-web/emscripten-version
    if [[ -n "'"$run_tests"'" ]]; then
        ctest --test-dir build-web --output-on-failure
    fi'
echo "$root/build-web/kwaro-kalkulator.html"
