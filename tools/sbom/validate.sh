#!/usr/bin/env bash
# Holds a CycloneDX bill of materials against the format's published JSON
# schema and the SPDX licence list (validate.mjs), with the npm packages of
# package-lock.json: CycloneDX's own library, which ships the schemas, and
# the validator it uses. They are installed once into a cache folder outside
# the clone, keyed by package.json and the lock file:
#
#   ${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}/sbom-validator-<key>
#
#   tools/sbom/validate.sh BOM.cdx.json
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bom="$(realpath "$1")"

command -v npm >/dev/null || "$root/scripts/install-deps.sh" nodejs npm >&2
key="$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-12)"
cache="${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}"
folder="$cache/sbom-validator-$key"
if [[ ! -d $folder ]]; then
    mkdir -p "$cache"
    part="$(mktemp -d "$folder.XXXXXX")"
    trap 'rm -rf "$part"' EXIT
    cp "$here/package.json" "$here/package-lock.json" "$part/"
    # No package's install script runs: the validator needs none.
    (cd "$part" && npm ci --no-audit --no-fund --ignore-scripts --omit=optional --legacy-peer-deps >&2)
    mv "$part" "$folder"
fi
# Run from beside its packages, where node finds them.
cp "$here/validate.mjs" "$folder/"
node "$folder/validate.mjs" "$bom"
