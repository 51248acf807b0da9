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
#   - the users' guide, docs/instrukcja.md, is in the .deb's documents
#     (compressed) and beside the zip's licence folder (for Notepad: a
#     byte-order mark, CR LF), as it is in the tree;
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
echo "--- the users' guide"
guide="$root/docs/instrukcja.md"
debs=("$dist"/kwaro_*.deb)
dpkg-deb --fsys-tarfile "${debs[0]}" | tar --extract --to-stdout ./usr/share/doc/kwaro/instrukcja.md.gz |
    gzip --decompress | cmp --quiet - "$guide" ||
    fail "${debs[0]##*/} holds no /usr/share/doc/kwaro/instrukcja.md.gz of docs/instrukcja.md"
/usr/bin/python3 - "${zips[0]}" "$guide" <<'EOF' || fail "${zips[0]##*/} holds no instrukcja.txt of docs/instrukcja.md beside licencje/"
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
# The zip's files stand in one folder, kwaro-<version>-win64/.
files = {e.filename.split("/", 1)[1]: e.filename for e in archive.infolist() if not e.is_dir()}
expected = b"\xef\xbb\xbf" + open(sys.argv[2], "rb").read().replace(b"\n", b"\r\n")
sys.exit(0 if "instrukcja.txt" in files and "licencje/SPIS.txt" in files
         and archive.read(files["instrukcja.txt"]) == expected else 1)
EOF
echo "instrukcja.txt beside licencje/ in ${zips[0]##*/}; /usr/share/doc/kwaro/instrukcja.md.gz in ${debs[0]##*/}"
echo "--- the notice of the release"
/usr/bin/python3 -B "$here/check_release_notice.py" "$dist"
if [[ -d $dist/apt ]]; then
    echo "--- the apt repository"
    "$here/check-apt-repository.sh" "$dist"
else
    echo "(no apt repository in $dist: the release was built without the maker's key)"
fi
echo "Release in $dist: all checks passed"
