#!/usr/bin/env bash
# The maker's apt repository as Debian 12 and Debian 13 users meet it. With a
# throwaway OpenPGP key made here (and a stranger's), the package is built
# as the release builds it (scripts/package.sh, with the key: it ships the
# public key and names the repository), and a trial build of the same
# sources raised to 2099.1; pkg/apt/write-apt-repository.sh writes the
# repositories. In a Debian 12 root and in a Debian 13 root
# (scripts/build-debian-root.sh, cached; an unpacked copy each), each in
# network, mount and process namespaces of the test's own (loopback only,
# the root's hosts file naming 127.0.0.1 for www.kwaro.pl), with a web
# server on 127.0.0.1:80 serving what is published at /apt/:
#   - the package passes lintian (its source for apt is meant: an override
#     says why);
#   - apt installs the release's package, which adds the source and the key;
#   - the repository of the release alone: apt-get update reads it, signed;
#     nothing to upgrade;
#   - the trial published with its Packages changed after signing, or
#     signed with the stranger's key: apt-get update fails, nothing changes;
#   - with "Enabled: no" in the source, the trial published: nothing comes;
#   - the line taken out: apt-get update && apt-get upgrade brings 2099.1,
#     and the program answers as 2099.1;
#   - the administrator's "Enabled: no" outlives a reinstallation of the
#     package (a conffile); apt purge leaves neither the source nor the key.
# The machine's own packages stay as they are (checked). Not part of CTest.
# Needs root.
#
#   tests/packaging/apt-repository.sh
#   tests/packaging/apt-repository.sh --in-root ROOTFS SCRATCH   (its own call)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
trial_version=2099.1

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# ---- In the namespaces: the root's mounts, the site, apt's steps.

in_root() {
    local rootfs="$1" scratch="$2" release_version status output
    source "$root/tests/desktop/root-mounts.bash"
    # For the trap, which runs once this function has returned.
    end_stage() {
        root_unmount_all
        [[ -z ${site_pid:-} ]] || kill "$site_pid" 2>/dev/null || true
    }
    trap end_stage EXIT
    ip link set lo up
    root_mount -t proc proc "$rootfs/proc"
    root_mount --bind /dev "$rootfs/dev"
    # The maker's site, here: the root resolves its names to 127.0.0.1.
    printf '127.0.0.1\tlocalhost www.kwaro.pl kwaro.pl\n' >"$rootfs/etc/hosts"
    # A static server that answers every request whole: with Python's own,
    # a repository published in the same second as the one before it was
    # "not modified" since apt's last look.
    python3 -c '
import functools, http.server, sys
class Whole(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        del self.headers["If-Modified-Since"]
        return super().send_head()
    def log_message(self, *arguments):
        pass
handler = functools.partial(Whole, directory=sys.argv[1])
http.server.ThreadingHTTPServer(("127.0.0.1", 80), handler).serve_forever()
' "$scratch/site" &
    site_pid=$!
    for ((tries = 0; tries < 50; tries++)); do
        python3 -c 'import socket; socket.create_connection(("127.0.0.1", 80), 1)' 2>/dev/null && break
        sleep 0.1
    done
    run() { chroot "$rootfs" /usr/bin/env -i HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
    publish() { ln -sfn "../repositories/$1" "$scratch/site/apt"; }
    installed() { run dpkg-query -W -f='${db:Status-Abbrev}${Version}' kwaro 2>/dev/null || true; }
    update() {
        status=0
        output="$(run apt-get update 2>&1)" || status=$?
    }
    upgrade() { run apt-get upgrade -y -q >/dev/null 2>&1 || fail "apt-get upgrade failed"; }
    sources=/etc/apt/sources.list.d/kwaro.sources
    keyring=/usr/share/keyrings/kwaro-archive-keyring.gpg
    debian="Debian $(cut -d. -f1 "$rootfs/etc/debian_version")"
    release_version="$(dpkg-deb -f "$scratch/release.deb" Version)"

    echo "--- $debian: the release installed with apt"
    cp "$scratch/release.deb" "$scratch/trial.deb" "$rootfs/tmp/"
    output="$(run apt-get install -y -q /tmp/release.deb 2>&1)" || { echo "$output" >&2; fail "apt could not install the release"; }
    [[ $(installed) == "ii $release_version" ]] || fail "kwaro $release_version is not installed: $(installed)"
    [[ -f $rootfs$sources && -f $rootfs$keyring ]] || fail "the package added no source or no key"
    grep -qx 'URIs: http://www.kwaro.pl/apt/' "$rootfs$sources" || fail "the source names: $(grep URIs "$rootfs$sources")"
    echo "the source and the key in place"

    publish release
    update
    ((status == 0)) || { echo "$output" >&2; fail "apt-get update of the release's repository failed"; }
    grep -q 'www.kwaro.pl/apt stable InRelease' <<<"$output" || fail "apt did not read the repository: $output"
    upgrade
    [[ $(installed) == "ii $release_version" ]] || fail "an upgrade changed kwaro: $(installed)"
    echo "the release's repository read, signed; nothing to upgrade"

    for broken in tampered stranger; do
        publish "$broken"
        update
        # An update that fails a signature keeps the lists it had and ends
        # with 0 (a warning); one that fails a checksum ends with 100.
        grep -qE '^(E|W): .*www\.kwaro\.pl' <<<"$output" || fail "apt-get update took the $broken repository: $output"
        [[ $(run apt-cache policy kwaro | awk '$1 == "Candidate:" { print $2 }') == "$release_version" ]] ||
            fail "the $broken repository offers: $(run apt-cache policy kwaro)"
        upgrade
        [[ $(installed) == "ii $release_version" ]] || fail "the $broken repository changed kwaro: $(installed)"
        echo "$broken repository refused: $(grep -m1 -E '^(E|W): ' <<<"$output" | cut -c1-120)"
    done

    publish trial
    printf 'Enabled: no\n' >>"$rootfs$sources"
    update
    ((status == 0)) || { echo "$output" >&2; fail "apt-get update failed with the source turned off"; }
    ! grep -q 'www.kwaro.pl' <<<"$output" || fail "with 'Enabled: no' apt still asked the repository"
    upgrade
    [[ $(installed) == "ii $release_version" ]] || fail "with 'Enabled: no' an upgrade came: $(installed)"
    echo "'Enabled: no': nothing asked, nothing upgraded"

    sed -i '/^Enabled: no$/d' "$rootfs$sources"
    update
    ((status == 0)) || { echo "$output" >&2; fail "apt-get update of the trial's repository failed"; }
    upgrade
    [[ $(installed) == "ii $trial_version" ]] || fail "apt-get upgrade did not bring $trial_version: $(installed)"
    [[ $(run kwaro --version) == "kwaro $trial_version" ]] || fail "the upgraded program answers '$(run kwaro --version)'"
    echo "apt-get update && apt-get upgrade: kwaro $trial_version, which answers so"

    printf 'Enabled: no\n' >>"$rootfs$sources"
    run apt-get install -y -q --reinstall /tmp/trial.deb >/dev/null 2>&1 || fail "the reinstallation failed"
    grep -qx 'Enabled: no' "$rootfs$sources" || fail "the reinstallation undid 'Enabled: no'"
    echo "'Enabled: no' kept through a reinstallation"

    run apt-get purge -y -q kwaro >/dev/null 2>&1 || fail "apt-get purge failed"
    [[ ! -e $rootfs$sources && ! -e $rootfs$keyring && -z $(installed) ]] ||
        fail "after the purge: $(ls "$rootfs$sources" "$rootfs$keyring" 2>/dev/null) $(installed)"
    echo "purged: neither the source nor the key left"
}

if [[ ${1:-} == --in-root ]]; then
    in_root "$2" "$3"
    exit 0
fi

# ---- On this machine: the keys, the packages, the repositories, the roots.

"$root/scripts/install-deps.sh" mmdebstrap apt-utils gnupg xz-utils iproute2 python3 lintian >&2
host_packages() { dpkg-query -W -f='${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n'; }
host_packages_before="$(host_packages)"
scratch="$(mktemp -d)"
contained_pid=
cleanup() {
    [[ -z $contained_pid ]] || kill "$contained_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# A key of the maker's and a stranger's, each behind a passphrase.
keys="$scratch/keys"
mkdir -m 700 "$keys"
make_key() { # NAME USER
    local home="$keys/$1.home"
    mkdir -m 700 "$home"
    printf 'Hasło próbne %s' "$1" >"$keys/$1.passphrase"
    gpg --homedir "$home" --batch --pinentry-mode loopback --passphrase-file "$keys/$1.passphrase" \
        --quick-gen-key "$2" rsa3072 sign 2d 2>/dev/null
    gpg --homedir "$home" --batch --pinentry-mode loopback --passphrase-file "$keys/$1.passphrase" \
        --armor --export-secret-keys >"$keys/$1.asc"
    gpgconf --homedir "$home" --kill gpg-agent
}
make_key maker "KWARO (próbny) <kwaro@kwaro.pl>"
make_key stranger "Ktoś inny <ktos@example.com>"
with_key() { KWARO_APT_SIGNING_KEY="$keys/$1.asc" KWARO_APT_PASSPHRASE_FILE="$keys/$1.passphrase" "${@:2}"; }

echo "--- the packages, built with the maker's key"
with_key maker env KWARO_DIST_DIR="$scratch/dist-release" "$root/scripts/package.sh" >/dev/null
with_key maker env KWARO_DIST_DIR="$scratch/dist-trial" \
    KWARO_PACKAGE_BUILD_DIR="${KWARO_TRIAL_PACKAGE_BUILD_DIR:-$root/build-package-$trial_version}" \
    "$root/scripts/package.sh" -DKWARO_TRIAL_VERSION="$trial_version" >/dev/null
cp "$scratch"/dist-release/kwaro_*.deb "$scratch/release.deb"
cp "$scratch"/dist-trial/kwaro_*.deb "$scratch/trial.deb"
# What the maker's key adds to the package passes Debian's checks too.
lintian --fail-on error,warning "$scratch/release.deb" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error,warning "$scratch/release.deb" >/dev/null 2>&1 || fail "lintian finds fault with the package"

echo "--- the repositories"
repositories="$scratch/repositories"
with_key maker "$root/pkg/apt/write-apt-repository.sh" "$repositories/release" "$scratch/release.deb"
with_key maker "$root/pkg/apt/write-apt-repository.sh" "$repositories/trial" "$scratch/release.deb" "$scratch/trial.deb"
with_key stranger "$root/pkg/apt/write-apt-repository.sh" "$repositories/stranger" "$scratch/release.deb" \
    "$scratch/trial.deb"
# Changed after signing: the index says another package's checksum.
cp -a "$repositories/trial" "$repositories/tampered"
index="$repositories/tampered/dists/stable/main/binary-amd64"
# The first digit of the first checksum becomes another one: always a
# change, whatever the digit was (a fixed '0' would change nothing when
# the package's checksum already began with one).
signed_index="$repositories/trial/dists/stable/main/binary-amd64/Packages"
awk '!done && /^SHA256: / { d = substr($2, 1, 1); $2 = (d == "0" ? "1" : "0") substr($2, 2); done = 1 } 1' \
    "$signed_index" >"$index/Packages"
! cmp -s "$index/Packages" "$signed_index" || fail "the tampered index is the signed one"
rm "$index/Packages.gz" "$index/Packages.xz"
gzip -9nk "$index/Packages"
xz -9k "$index/Packages"
mkdir "$scratch/site"

for debian in 12 13; do
    tarball="$("$root/scripts/build-debian-root.sh" --debian "$debian" "$scratch/release.deb" | tail -n 1)"
    [[ -f $tarball ]] || fail "no Debian $debian root at '$tarball'"
    rootfs="$scratch/root-$debian"
    mkdir "$rootfs"
    tar -xf "$tarball" -C "$rootfs"
    # apt there knows the maker's repository alone, as the network there
    # has nothing else.
    rm -f "$rootfs/etc/apt/sources.list" "$rootfs"/etc/apt/sources.list.d/*
    unshare --net --mount --pid --fork --kill-child --mount-proc -- \
        bash "$root/tests/packaging/apt-repository.sh" --in-root "$rootfs" "$scratch" &
    contained_pid=$!
    wait "$contained_pid" || fail "the steps in the Debian $debian root failed"
    contained_pid=
    rm -rf "$rootfs"
done

[[ $(host_packages) == "$host_packages_before" ]] || fail "the machine's own packages changed"
echo "apt repository: all checks passed on Debian 12 and 13"
