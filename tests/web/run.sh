#!/usr/bin/env bash
# The web edition's tests, all of them:
#   - the core's own tests (catalogue, document, the page's order form) and
#     the number readers' fuzz checks over their seeds, compiled to
#     WebAssembly and run under Node.js in the Debian 13 root
#     (scripts/build-web.sh --tests);
#   - the core's module as the page uses it, under this machine's Node.js,
#     held to the tables and the document the native tests hold
#     (core-api.test.mjs, with what write_web_expectations writes);
#   - the page in Debian's Chromium (headless) and Firefox ESR, driven by
#     puppeteer-core from npm (browser/page.test.mjs): the worked example by
#     mouse and by keyboard, the downloads in both encodings, a 360 px
#     screen, axe-core, the page from disk; and the order as a link
#     (browser/link.test.mjs): copied, shared, opened, refused, and the
#     program's own links opened to the program's documents. Screenshots go
#     to build-web/screenshots/ (or $KWARO_WEB_SHOTS).
#
# The page is served by the test on 127.0.0.1; nothing reaches beyond this
# machine but npm's registry, for the pinned packages. Needs root the first
# time, to install the browsers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${KWARO_BUILD_DIR:-$root/build}")"
shots="$(realpath -m "${KWARO_WEB_SHOTS:-$root/build-web/screenshots}")"

browsers=(chromium firefox-esr)
command -v node >/dev/null && command -v npm >/dev/null || browsers+=(nodejs npm)
"$root/scripts/install-deps.sh" "${browsers[@]}"

echo "--- the core's tests as WebAssembly, under Node.js"
"$root/scripts/build-web.sh" --tests

echo "--- the core's module under this machine's Node.js"
"$root/scripts/build.sh" >/dev/null
cmake --build "$build" --target write_web_expectations >/dev/null
expectations="$(mktemp -d)"
trap 'rm -rf "$expectations"' EXIT
"$build/tests/web/write_web_expectations" "$expectations"
export KWARO_WEB_EXPECTATIONS="$expectations"
KWARO_CORE_MODULE="$root/build-web/kwaro_core.js" node --test "$root/tests/web/core-api.test.mjs" \
    "$root/tests/web/link-api.test.mjs"

echo "--- the page in Chromium and Firefox ESR"
(cd "$root/tests/web/browser" && npm ci --no-audit --no-fund --loglevel=error)
rm -rf "$shots"
mkdir -p "$shots"
KWARO_WEB_PAGE="$root/build-web/kwaro-kalkulator.html" KWARO_WEB_SHOTS="$shots" \
    node --test "$root/tests/web/browser/page.test.mjs" "$root/tests/web/browser/link.test.mjs"
echo "Screenshots: $shots"
