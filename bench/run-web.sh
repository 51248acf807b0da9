#!/usr/bin/env bash
# The web edition's figures: builds the page (scripts/build-web.sh, in the
# Debian 13 root), then measures it in Debian's headless Chromium driven by
# the browser tests' pinned puppeteer-core (bench/web/page-bench.mjs), on a
# desktop profile and a phone profile, and prints the same kind of table as
# run.sh; then where the module's bytes go (bench/web/module-size-profile.py),
# in full in build-web/module-size-profile.md. Installs what it lacks (needs
# root then). Exits 1 when a budget is over.
#
# KWARO_BENCH_WEB_ROUNDS         rounds of the loads (default 31; each round
#                                loads both pages on both profiles)
# KWARO_BENCH_WEB_CHANGES        timed price changes on each of the two lines (50)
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
status=0
print_bench_table "$rows" || status=1

profile="$root/build-web/module-size-profile.md"
python3 "$root/bench/web/module-size-profile.py" "$root/build-web/kwaro_core.js" \
    "$root/build-web/kwaro_core.js.symbols" "$root/build-web/kwaro_core.map" >"$profile"
echo
sed -n '1,/^$/p' "$profile" | head -n 1
echo "Where the module's bytes go: $profile"
exit "$status"
