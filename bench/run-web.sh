#!/usr/bin/env bash
# The web edition's figures: builds the page (scripts/build-web.sh, in the
# Debian 13 root), then times it in Debian's headless Chromium driven by the
# browser tests' pinned puppeteer-core (bench/web/page-bench.mjs), and prints
# the same kind of table as run.sh. Installs what it lacks (needs root then).
# Exits 1 when a budget is over.
#
# KWARO_BENCH_WEB_ROUNDS   rounds of the two pages' loads (default 31)
# KWARO_BENCH_WEB_CHANGES  timed price changes on each of the two lines (50)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/bench/table.bash"

packages=(chromium)
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
"$root/scripts/install-deps.sh" "${packages[@]}"
page="$("$root/scripts/build-web.sh" | tail -n 1)"
(cd "$root/tests/web/browser" && npm ci --no-audit --no-fund --loglevel=error)

rows="$(mktemp)"
trap 'rm -f "$rows"' EXIT
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(date -u '+%Y-%m-%d %H:%M UTC'), $(chromium --version 2>/dev/null)"
node "$root/bench/web/page-bench.mjs" "$page" "${KWARO_BENCH_WEB_ROUNDS:-31}" "${KWARO_BENCH_WEB_CHANGES:-50}" >"$rows"
echo
print_bench_table "$rows"
