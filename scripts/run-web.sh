#!/usr/bin/env bash
# Builds the web edition (scripts/build-web.sh) and serves it on this
# machine alone, as the maker's site would serve it from /kalkulator/:
#
#   scripts/run-web.sh [PORT]      (default 8080; Ctrl+C ends it)
#
# then open the address it prints in a browser. Needs root the first time,
# to make the Debian 13 root the page is built in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8080}"
page="$("$root/scripts/build-web.sh" | tail -n 1)"
site="$(mktemp -d)"
trap 'rm -rf "$site"' EXIT
mkdir "$site/kalkulator"
cp "$page" "$site/kalkulator/index.html"
echo "The web edition: http://127.0.0.1:$port/kalkulator/"
cd "$site"
python3 -m http.server --bind 127.0.0.1 "$port"
