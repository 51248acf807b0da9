#!/usr/bin/env bash
# Builds the program in Release with Debian's hardening flags into
# build-package/ (or $KWARO_PACKAGE_BUILD_DIR) and writes its Debian package,
# dist/kwaro_<version>_<arch>.deb, the only package left in dist/ (or
# $KWARO_DIST_DIR). With the maker's OpenPGP key for the apt repository
# (KWARO_APT_SIGNING_KEY, a file; see docs/publishing.md) the package also ships its
# public key and names the repository to apt; without one it adds no
# repository and says so. Extra arguments go to CMake: a trial package of a
# raised version, to try an upgrade, is
#   KWARO_PACKAGE_BUILD_DIR=build-package-2099 KWARO_DIST_DIR=dist-2099 \
#       ./scripts/package.sh -DKWARO_TRIAL_VERSION=2099.1
# Needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The modes of the packed files and folders are the project's, not the
# caller's file mask: Debian builds its packages under 022 too.
umask 022
build="$(realpath -m "${KWARO_PACKAGE_BUILD_DIR:-$root/build-package}")"
dist="$(realpath -m "${KWARO_DIST_DIR:-$root/dist}")"
# dpkg-dev: the build flags and dpkg-shlibdeps; file: CPack finds the
# binaries to compute their dependencies with it.
"$root/scripts/install-deps.sh" dpkg-dev file

source "$root/scripts/source-date-epoch.bash"

# The repository's public key, from the maker's key: what apt checks the
# repository's signature with.
apt_keyring=()
if [[ -n ${KWARO_APT_SIGNING_KEY:-} ]]; then
    source "$root/pkg/apt/openpgp.bash"
    trap openpgp_close EXIT
    openpgp_open "$KWARO_APT_SIGNING_KEY" "${KWARO_APT_PASSPHRASE_FILE:-}"
    mkdir -p "$build"
    openpgp --export --export-options export-minimal "$openpgp_key" >"$build/kwaro-archive-keyring.gpg"
    openpgp_close
    apt_keyring=(-DKWARO_APT_KEYRING="$build/kwaro-archive-keyring.gpg")
    echo "Debian package: adds the maker's apt repository, signed by key $openpgp_key" >&2
else
    apt_keyring=(-DKWARO_APT_KEYRING=)
    echo "Debian package: adds no apt repository (no key given in KWARO_APT_SIGNING_KEY)" >&2
fi

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# Debian's flags name the folder they are asked in as ".", as its own
# packages name their source folder; the build folder, wherever it is, too:
# no path of this machine's stays in the program.
flags="$(cd "$root" && echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)")"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKWARO_BUILD_TESTS=OFF -DKWARO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags -ffile-prefix-map=$build=build" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "${apt_keyring[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB -B "$build/packages")
mkdir -p "$dist"
rm -f "$dist"/kwaro_*.deb
mv "$build"/packages/kwaro_*.deb "$dist/"
echo "Package: $(ls "$dist"/kwaro_*.deb)"
"$root/scripts/write-checksums.sh" "$dist"
