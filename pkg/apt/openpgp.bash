# The maker's OpenPGP key for the apt repository, in a GnuPG home of its
# own that nothing else sees, sourced by the scripts that use it:
#
#   openpgp_open KEY_FILE [PASSPHRASE_FILE]   # $openpgp_home, $openpgp_key
#   openpgp gpg's arguments...                # gpg in that home, in batch
#   openpgp_close                             # its agent ended, the home gone
#
# KEY_FILE holds the secret key (as gpg --export-secret-keys writes it,
# armoured or not); PASSPHRASE_FILE its passphrase, where it has one.

openpgp_home=""
openpgp_key=""
openpgp_passphrase=()

openpgp() { gpg --homedir "$openpgp_home" --batch --no-tty --quiet "$@"; }

openpgp_open() {
    local key="$1" passphrase="${2:-}"
    openpgp_home="$(mktemp -d)"
    chmod 700 "$openpgp_home"
    openpgp_passphrase=()
    [[ -z $passphrase ]] ||
        openpgp_passphrase=(--pinentry-mode loopback --passphrase-file "$(realpath "$passphrase")")
    openpgp "${openpgp_passphrase[@]}" --import "$key" 2>/dev/null ||
        { echo "the OpenPGP key in $key could not be read" >&2; return 1; }
    openpgp_key="$(openpgp --list-secret-keys --with-colons | awk -F: '$1 == "fpr" { print $10; exit }')"
    [[ -n $openpgp_key ]] || { echo "$key holds no secret key" >&2; return 1; }
}

openpgp_close() {
    if [[ -n $openpgp_home ]]; then
        gpgconf --homedir "$openpgp_home" --kill gpg-agent 2>/dev/null || true
        rm -rf "$openpgp_home"
        openpgp_home=""
    fi
}
