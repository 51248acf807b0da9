#!/usr/bin/env bash
# The Windows packages signed as the maker signs a release, with a throwaway
# certificate made here:
#   - openssl makes an authority and, from it, a code-signing certificate in
#     a PKCS#12 file behind a password file;
#   - scripts/package-windows.sh, given them, signs into a folder of its own;
#   - every signature leads to that authority (osslsigncode verify -CAfile):
#     the installer's, and those of every .exe and .dll in the zip and in the
#     folder the installer fills, installed silently for this user under
#     Wine, the uninstaller among them; that uninstaller then removes it all;
#     the MSI package's, that of the custom action's DLL inside it, and it
#     installs exactly the signed zip's files;
#   - with the signatures taken off again (osslsigncode remove-signature),
#     every file of the zip is the unsigned release's (dist/, which CI holds
#     against a second build), but for what Authenticode itself changes: the
#     zeros that pad a file to a multiple of 8 bytes and the PE checksum. Put
#     on the release's own file, each signature gives the signed file byte
#     for byte. The installer cannot come back so: what it packs is the
#     signed files and the signed uninstaller;
#   - the unsigned release carries no signature, and a certificate that does
#     not lead to the authority fails the signing.
# Every process started here ends on the way out. Not part of CTest; needs
# root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"

release_dist="${KWARO_WINDOWS_DIST_DIR:-$root/dist}"
if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 xvfb openbox dbus openssl osslsigncode unzip msitools >&2
    # The release of this very commit, unsigned (a no-op when CI just built it).
    "$root/scripts/package-windows.sh" >/dev/null
fi
x11_session_enter "$@"

scratch="$(mktemp -d)"
trap 'wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
keys="$scratch/keys"
mkdir -m 700 "$keys"

# An authority of its own, and a code-signing certificate it issued.
certificate() { # NAME SUBJECT ISSUER_NAME (none: the authority itself)
    local name="$1" subject="$2" issuer="${3:-}"
    if [[ -z $issuer ]]; then
        openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "$subject" -keyout "$keys/$name.key" \
            -out "$keys/$name.pem" -addext "basicConstraints=critical,CA:TRUE" \
            -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
        return
    fi
    printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature" \
        "extendedKeyUsage=codeSigning" "subjectKeyIdentifier=hash" "authorityKeyIdentifier=keyid" \
        >"$keys/$name.ext"
    openssl req -newkey rsa:2048 -nodes -subj "$subject" -keyout "$keys/$name.key" -out "$keys/$name.csr" 2>/dev/null
    openssl x509 -req -days 2 -in "$keys/$name.csr" -CA "$keys/$issuer.pem" -CAkey "$keys/$issuer.key" \
        -CAcreateserial -extfile "$keys/$name.ext" -out "$keys/$name.pem" 2>/dev/null
    openssl pkcs12 -export -inkey "$keys/$name.key" -in "$keys/$name.pem" -certfile "$keys/$issuer.pem" \
        -passout "file:$keys/password" -out "$keys/$name.p12"
}
printf '%s' 'Hasło próbne 2026' >"$keys/password"
certificate authority "/CN=KWARO test authority"
certificate signing "/CN=KWARO/O=KWARO" authority
certificate stranger "/CN=Someone else"
certificate stranger_signing "/CN=KWARO/O=Someone else" stranger
trusted="$keys/authority.pem"

verified() { # FILE: its signature leads to the throwaway authority
    osslsigncode verify -CAfile "$trusted" -in "$1" >"$scratch/verify.log" 2>&1 ||
        { cat "$scratch/verify.log" >&2; fail "the signature of ${1#"$scratch"/} does not verify"; }
}
# Every .exe and .dll under FOLDER, verified; prints how many.
all_verified() {
    local file count=0
    while IFS= read -r -d '' file; do
        verified "$file"
        count=$((count + 1))
    done < <(find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
    ((count > 0)) || fail "no program or library under $1"
    echo "$count"
}

echo "--- the unsigned release"
for package in "$release_dist"/kwaro-*-win64-setup.exe "$release_dist"/kwaro-*-win64.msi; do
    if osslsigncode extract-signature -in "$package" -out "$scratch/none.p7" >/dev/null 2>&1; then
        fail "${package##*/} carries a signature"
    fi
done
echo "no signature on the release's installer and MSI package"

echo "--- signed with the throwaway certificate"
KWARO_SIGN_PKCS12="$keys/signing.p12" KWARO_SIGN_PASSWORD_FILE="$keys/password" KWARO_SIGN_CA_FILE="$trusted" \
    KWARO_WINDOWS_DIST_DIR="$scratch/dist" "$root/scripts/package-windows.sh" >"$scratch/package.log" 2>&1 ||
    { tail -30 "$scratch/package.log" >&2; fail "the signed packaging failed"; }
grep -x "Windows packages: signed with $keys/signing.p12" "$scratch/package.log" ||
    fail "package-windows.sh did not say it signs"
setup=("$scratch"/dist/kwaro-*-win64-setup.exe)
zip=("$scratch"/dist/kwaro-*-win64.zip)
verified "${setup[0]}"
echo "installer: signed, verified"
unzip -q "${zip[0]}" -d "$scratch/signed"
echo "zip: $(all_verified "$scratch/signed") programs and libraries signed, verified"
msi=("$scratch"/dist/kwaro-*-win64.msi)
verified "${msi[0]}"
msiextract -C "$scratch/msi-files" "${msi[0]}" >/dev/null
diff -r "$scratch/msi-files/KWARO" "$scratch"/signed/kwaro-* || fail "the signed MSI package installs other files than the signed zip"
(mkdir "$scratch/msi-tables" && cd "$scratch/msi-tables" && msidump --streams --tables "${msi[0]}" >/dev/null)
verified "$scratch/msi-tables/Binary/Binary.KwaroActions"
echo "MSI package: signed, verified, its custom action too; it installs the signed zip's files"

echo "--- the signatures taken off: the release's bytes"
unzip -q "$release_dist"/kwaro-*-win64.zip -d "$scratch/unsigned"
# Authenticode pads a file to a multiple of 8 bytes before its signature and
# keeps the PE checksum right: taken off, the signature leaves those two.
# Put on the release's own file, it must give the signed file exactly.
bare_is_release() { # BARE RELEASE
    /usr/bin/python3 - "$1" "$2" <<'PYTHON'
import sys
bare, release = (open(name, "rb").read() for name in sys.argv[1:3])
checksum = int.from_bytes(release[0x3C:0x40], "little") + 88
padding = -len(release) % 8
sys.exit(not (len(bare) == len(release) + padding and bare[len(release):] == bytes(padding)
              and bare[:checksum] == release[:checksum]
              and bare[checksum + 4:len(release)] == release[checksum + 4:]))
PYTHON
}
signed_files=0
while IFS= read -r -d '' file; do
    name="${file#"$scratch/signed/"}"
    release="$scratch/unsigned/$name"
    osslsigncode remove-signature -in "$file" -out "$scratch/bare" >/dev/null
    bare_is_release "$scratch/bare" "$release" || fail "$name without its signature is not the release's"
    osslsigncode extract-signature -in "$file" -out "$scratch/signature.p7" >/dev/null
    osslsigncode attach-signature -sigin "$scratch/signature.p7" -CAfile "$trusted" -in "$release" \
        -out "$scratch/attached" >/dev/null || fail "the signature of $name does not fit the release's file"
    cmp -s "$scratch/attached" "$file" || fail "$name is not the release's file with its signature"
    rm -f "$scratch/bare" "$scratch/attached" "$scratch/signature.p7"
    cp "$release" "$file"
    signed_files=$((signed_files + 1))
done < <(find "$scratch/signed" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
diff -r "$scratch/signed" "$scratch/unsigned" || fail "the signed zip holds other files than the release's"
echo "zip: each of the $signed_files signed files is the release's bytes and its signature; the rest the release's"

echo "--- installed from the signed installer"
x11_session_start
wine_session_start
wine "${setup[0]}" /S /CurrentUser || fail "the signed installer failed ($?)"
wineserver --wait
local_app_data="$(wine cmd /c echo '%LOCALAPPDATA%' 2>/dev/null | tr -d '\r')"
folder="$(winepath --unix "$local_app_data\\Programs\\KWARO" 2>/dev/null)"
folder="${folder%/}"
[[ -f $folder/Odinstaluj.exe ]] || fail "no uninstaller in $folder"
verified "$folder/Odinstaluj.exe"
echo "installed: $(all_verified "$folder") programs and libraries signed, verified, the uninstaller among them"
wine "$folder/Odinstaluj.exe" /S || fail "the signed uninstaller failed ($?)"
wineserver --wait
[[ ! -e $folder ]] || fail "the uninstaller left $(find "$folder" | head -5)"
echo "uninstalled: nothing left"

echo "--- a certificate from another authority"
cp "$scratch"/unsigned/*/kwaro.exe "$scratch/stranger.exe"
if KWARO_SIGN_PKCS12="$keys/stranger_signing.p12" KWARO_SIGN_PASSWORD_FILE="$keys/password" \
    KWARO_SIGN_CA_FILE="$trusted" "$root/pkg/windows/sign.sh" KWARO http://www.kwaro.pl "$scratch/stranger.exe" \
    2>"$scratch/stranger.log"; then
    fail "a signature that leads to another authority passed"
fi
grep -q "does not verify against $trusted" "$scratch/stranger.log" || { cat "$scratch/stranger.log" >&2; fail "no reason given"; }
echo "refused: the signature does not verify"
echo "signed packages: ok"
