#!/usr/bin/env bash
# Holds the release's apt repository (DIST/apt, scripts/release.sh with the
# maker's key) to what apt will check, read independently of the code that
# wrote it:
#   - InRelease and Release.gpg verify against the public key the release's
#     .deb ships (gpgv), and InRelease signs exactly Release;
#   - every index Release lists has its size and SHA-256, and the package
#     index lists every package of the pool with its SHA-256;
#   - the pool holds the release's .deb byte for byte, and the folder's
#     public key is the one in the .deb.
#
#   tests/release/check-apt-repository.sh DIST
set -euo pipefail
dist="$(cd "$1" && pwd)"
repository="$dist/apt"
fail() {
    echo "FAILED: the apt repository: $*" >&2
    exit 1
}
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

packages=("$dist"/kwaro_*_amd64.deb)
[[ -f ${packages[0]} ]] || fail "no .deb in $dist"
dpkg-deb -x "${packages[0]}" "$scratch/package"
keyring="$scratch/package/usr/share/keyrings/kwaro-archive-keyring.gpg"
[[ -f $keyring ]] || fail "${packages[0]##*/} ships no key"
cmp -s "$keyring" "$repository/kwaro-archive-keyring.gpg" || fail "the folder's public key is not the package's"

suite="$repository/dists/stable"
gpgv --keyring "$keyring" --output "$scratch/signed" "$suite/InRelease" 2>/dev/null ||
    fail "InRelease does not verify against the package's key"
cmp -s "$scratch/signed" "$suite/Release" || fail "InRelease signs another text than Release"
gpgv --keyring "$keyring" "$suite/Release.gpg" "$suite/Release" 2>/dev/null ||
    fail "Release.gpg does not verify against the package's key"

indexes=0
while read -r sum size name; do
    [[ -f $suite/$name ]] || fail "Release lists $name, which is not there"
    [[ $(stat -c %s "$suite/$name") == "$size" && $(sha256sum <"$suite/$name" | cut -d' ' -f1) == "$sum" ]] ||
        fail "$name is not as Release says"
    indexes=$((indexes + 1))
done < <(awk '/^SHA256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1, $2, $3 }' "$suite/Release")
((indexes >= 3)) || fail "Release lists $indexes indexes"

listed=0
while read -r file sum; do
    [[ -f $repository/$file ]] || fail "Packages lists $file, which is not in the pool"
    [[ $(sha256sum <"$repository/$file" | cut -d' ' -f1) == "$sum" ]] || fail "$file is not as Packages says"
    listed=$((listed + 1))
done < <(awk '/^Filename:/ { file = $2 } /^SHA256:/ { print file, $2 }' "$suite/main/binary-amd64/Packages")
((listed == $(find "$repository/pool" -name '*.deb' | wc -l))) || fail "Packages lists $listed of the pool's packages"
version="$(dpkg-deb -f "${packages[0]}" Version)"
cmp -s "${packages[0]}" "$repository/pool/main/k/kwaro/kwaro_${version}_amd64.deb" ||
    fail "the pool does not hold ${packages[0]##*/} byte for byte"
echo "apt repository: InRelease and Release.gpg signed by the package's key, $indexes indexes and $listed packages as listed ($(cd "$repository/pool/main/k/kwaro" && ls | paste -sd ' '))"
