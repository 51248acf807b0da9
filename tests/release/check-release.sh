#!/usr/bin/env bash
# Holds a release (scripts/release.sh) to what it promises:
#   - SHA256SUMS lists every other file of the folder, and each sum holds;
#   - the bill of materials is valid CycloneDX 1.5 by the format's published
#     schema, with SPDX licences (tools/sbom/validate.sh), and it names every
#     package of the folder and every file in them with its SHA-256
#     (check_bill_of_materials.py);
#   - the archive of Qt's source holds, byte for byte, the source package
#     whose checksums Qt's cache recorded when it was built;
#   - the Windows zip's licence folder names exactly the third-party
#     components whose marks are in its files (check_licences.py);
#   - the notice of the release names its packages with their SHA-256, and
#     its version and price list (check_release_notice.py);
#   - the apt repository, where the release has one, is signed by the key
#     its .deb ships and holds that .deb (check-apt-repository.sh).
#
#   tests/release/check-release.sh [DIST]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
dist="$(cd "${1:-$root/dist}" && pwd)"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

"$root/scripts/install-deps.sh" msitools >&2
echo "--- SHA256SUMS"
(cd "$dist" && sha256sum --quiet --strict --check SHA256SUMS) || fail "a checksum in SHA256SUMS does not hold"
listed="$(cut -d' ' -f3- "$dist/SHA256SUMS" | sed 's/^\*//' | LC_ALL=C sort)"
present="$(find "$dist" -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort)"
[[ $listed == "$present" ]] || fail "SHA256SUMS does not list exactly the files of $dist:
$(diff <(echo "$listed") <(echo "$present"))"
echo "every file of $dist, checksum holding"

echo "--- bill of materials"
boms=("$dist"/*.cdx.json)
((${#boms[@]} == 1)) && [[ -f ${boms[0]} ]] || fail "not one bill of materials (*.cdx.json) in $dist"
"$root/tools/sbom/validate.sh" "${boms[0]}"
/usr/bin/python3 -B "$here/check_bill_of_materials.py" "${boms[0]}" "$dist"

echo "--- Qt's source"
qt="$("$root/scripts/build-qt-windows.sh" | tail -n 1)"
archives=("$dist"/*-qt-source.tar)
[[ -f ${archives[0]} ]] || fail "no archive of Qt's source in $dist"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
tar --extract --file "${archives[0]}" --directory "$scratch"
unpacked=("$scratch"/*)
while read -r sum name; do
    [[ -f ${unpacked[0]}/$name ]] || fail "the archive lacks $name"
    [[ $(sha256sum <"${unpacked[0]}/$name" | cut -d' ' -f1) == "$sum" ]] ||
        fail "$name in the archive is not the one Qt was built from"
done <"$qt/source/SHA256SUMS"
echo "${archives[0]##*/}: the source package Qt was built from ($(wc -l <"$qt/source/SHA256SUMS") files)"

echo "--- the licence folder"
zips=("$dist"/*-win64.zip)
/usr/bin/python3 -B "$here/check_licences.py" "${zips[0]}"
echo "--- the notice of the release"
/usr/bin/python3 -B "$here/check_release_notice.py" "$dist"
if [[ -d $dist/apt ]]; then
    echo "--- the apt repository"
    "$here/check-apt-repository.sh" "$dist"
else
    echo "(no apt repository in $dist: the release was built without the maker's key)"
fi
echo "Release in $dist: all checks passed"
