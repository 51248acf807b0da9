#!/usr/bin/env bash
# Signs Windows programs and libraries in place with the maker's code-signing
# certificate (Authenticode, SHA-256, osslsigncode) and checks every signature
# it made, ending with status 1 at the first that does not verify. Run by
# CPack on the staged files and by makensis on the uninstaller and the
# installer it writes, when scripts/package-windows.sh was given a
# certificate:
#
#   pkg/windows/sign.sh DESCRIPTION URL FILE...
#
# DESCRIPTION and URL are what Windows shows of the signed program.
#   KWARO_SIGN_PKCS12          the certificate with its private key (PKCS#12)
#   KWARO_SIGN_PASSWORD_FILE   a file holding the PKCS#12 file's password
#   KWARO_SIGN_TIMESTAMP_URL   optional: an RFC 3161 time-stamping server,
#                              so the signatures outlive the certificate
#   KWARO_SIGN_CA_FILE         optional: the authorities a signature must
#                              lead to (default: the system's,
#                              /etc/ssl/certs/ca-certificates.crt)
set -euo pipefail
description="$1" url="$2"
shift 2
trusted="${KWARO_SIGN_CA_FILE:-/etc/ssl/certs/ca-certificates.crt}"
timestamp=()
if [[ -n ${KWARO_SIGN_TIMESTAMP_URL:-} ]]; then
    timestamp=(-ts "$KWARO_SIGN_TIMESTAMP_URL")
fi

for file; do
    log="$(mktemp)"
    if ! osslsigncode sign -pkcs12 "$KWARO_SIGN_PKCS12" -readpass "$KWARO_SIGN_PASSWORD_FILE" -h sha256 \
            -n "$description" -i "$url" "${timestamp[@]}" -in "$file" -out "$file.signed" >"$log" 2>&1; then
        echo "sign.sh: could not sign $file:" >&2
        cat "$log" >&2
        rm -f "$log" "$file.signed"
        exit 1
    fi
    chmod --reference="$file" "$file.signed"
    mv -f "$file.signed" "$file"
    if ! osslsigncode verify -CAfile "$trusted" -TSA-CAfile "$trusted" -in "$file" >"$log" 2>&1; then
        echo "sign.sh: the signature of $file does not verify against $trusted:" >&2
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
done
