#!/usr/bin/env bash
# Writes the maker's apt repository of the given packages, signed with the
# maker's OpenPGP key, as it is published at the repository's address
# (cmake/PublishingAddresses.cmake: http://www.kwaro.pl/apt/):
#
#   pkg/apt/write-apt-repository.sh OUT PACKAGE.deb...
#
#   OUT/pool/main/k/kwaro/kwaro_<version>_amd64.deb        each package
#   OUT/dists/stable/main/binary-amd64/Packages{,.gz,.xz}   their index
#   OUT/dists/stable/Release                                the indexes' checksums
#   OUT/dists/stable/InRelease, Release.gpg                 its signatures
#   OUT/kwaro-archive-keyring.gpg                           the public key
#
# with Debian's own tools: apt-ftparchive writes the indexes and the
# Release, gpg signs it (SHA-512), inline and detached, as apt on Debian 12
# (gpgv) and 13 (sqv) read it. The key: KWARO_APT_SIGNING_KEY (a file of
# the secret key) and KWARO_APT_PASSPHRASE_FILE (where it has a
# passphrase). OUT is written anew. Needs root the first time, to install
# packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
(($# >= 2)) || { echo "usage: pkg/apt/write-apt-repository.sh OUT PACKAGE.deb..." >&2; exit 2; }
out="$(realpath -m "$1")"
shift
: "${KWARO_APT_SIGNING_KEY:?names no file of the key to sign the repository with}"
"$root/scripts/install-deps.sh" apt-utils gnupg xz-utils >&2
source "$root/pkg/apt/openpgp.bash"
trap openpgp_close EXIT
openpgp_open "$KWARO_APT_SIGNING_KEY" "${KWARO_APT_PASSPHRASE_FILE:-}"

rm -rf "$out"
pool="$out/pool/main/k/kwaro"
index="$out/dists/stable/main/binary-amd64"
mkdir -p "$pool" "$index"
# Each under the name Debian gives it, whatever it was called.
for package; do
    cp "$package" "$pool/$(dpkg-deb -f "$package" Package)_$(dpkg-deb -f "$package" Version)_$(dpkg-deb -f "$package" Architecture).deb"
done
cd "$out"
apt-ftparchive packages pool/main >"$index/Packages"
gzip -9nk "$index/Packages"
xz -9k "$index/Packages"
# The suite's Release, written beside before it joins the folder it lists.
release="$(mktemp)"
apt-ftparchive \
    -o APT::FTPArchive::Release::Origin=KWARO \
    -o APT::FTPArchive::Release::Label="KWARO Program cennikowy" \
    -o APT::FTPArchive::Release::Suite=stable \
    -o APT::FTPArchive::Release::Codename=stable \
    -o APT::FTPArchive::Release::Architectures=amd64 \
    -o APT::FTPArchive::Release::Components=main \
    -o APT::FTPArchive::Release::Description="KWARO Program cennikowy: kalkulator cen i formularz zamówienia" \
    release dists/stable >"$release"
mv "$release" dists/stable/Release
chmod 644 dists/stable/Release
signing=(--local-user "$openpgp_key" --digest-algo SHA512 "${openpgp_passphrase[@]}")
openpgp "${signing[@]}" --clearsign --output dists/stable/InRelease dists/stable/Release
openpgp "${signing[@]}" --armor --detach-sign --output dists/stable/Release.gpg dists/stable/Release
openpgp --export --export-options export-minimal "$openpgp_key" >kwaro-archive-keyring.gpg
echo "apt repository in $out: $(cd "$pool" && ls | paste -sd ' '), signed by $openpgp_key" >&2
