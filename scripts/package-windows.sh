#!/usr/bin/env bash
# Builds the program for Windows in Release into build-windows/ (or
# $KWARO_WINDOWS_BUILD_DIR), the build the Windows tests run from, and writes
# its installer and its zip into dist/ (or $KWARO_WINDOWS_DIST_DIR); only the
# program and what it needs are installed, never a test:
#   dist/kwaro-<version>-win64-setup.exe   (CPack's NSIS generator)
#   dist/kwaro-<version>-win64.zip         (the same files, to run unpacked)
#   dist/kwaro-<version>-win64.msi         (the same files, for offices'
#                                          deployment: pkg/windows/msi/, built
#                                          with Debian 13's wixl)
#   dist/kwaro-<version>-qt-source.tar     (what the shipped Qt libraries were
#                                          built from, with the build script)
# Both packages hold licencje/: the licence texts and notices of every
# third-party component in their files, with an index in Polish; the model
# of those components, for the bill of materials, stays in the build
# (pkg/windows/components.json).
#
# KWARO_TRIAL_VERSION=2099.1 builds the same sources under a raised version,
# to try an upgrade over the release: the program and its packages only (no
# test programs), into build-windows-2099.1/ (or $KWARO_TRIAL_BUILD_DIR) and
# dist-2099.1/ (or $KWARO_TRIAL_DIST_DIR). The release's build and dist/
# stay as they are; the build tools that run during the build (host-tools/)
# are the release build's, built there if it has none yet.
#
# Signed when the maker's certificate is given (see docs/publishing.md):
#   KWARO_SIGN_PKCS12          the code-signing certificate and key, PKCS#12
#   KWARO_SIGN_PASSWORD_FILE   a file holding its password
#   KWARO_SIGN_TIMESTAMP_URL   optional: an RFC 3161 time-stamping server
#   KWARO_SIGN_CA_FILE         optional: the authorities the signatures are
#                              checked against (default: the system's)
# Then every shipped .exe and .dll, the uninstaller inside the installer and
# the installer are signed (pkg/windows/sign.sh), the MSI package's custom
# action and the package too, and the script fails when a
# signature does not verify. Without KWARO_SIGN_PKCS12 it says in one line
# that the packages are unsigned.
#
# Extra arguments go to CMake. Needs root the first time, to install
# packages; builds Qt for Windows first where its cache lacks it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The modes of the packed files and folders are the project's, not the
# caller's file mask: Debian builds its packages under 022 too.
umask 022
# Given folders are taken as absolute: CPack runs inside the build folder.
build="$(realpath -m "${KWARO_WINDOWS_BUILD_DIR:-$root/build-windows}")"
dist="$(realpath -m "${KWARO_WINDOWS_DIST_DIR:-$root/dist}")"
cmake_arguments=("$@")

if [[ -n ${KWARO_TRIAL_VERSION:-} ]]; then
    cmake_arguments+=(-DKWARO_TRIAL_VERSION="$KWARO_TRIAL_VERSION" -DKWARO_BUILD_TESTS=OFF
                      -DKWARO_HOST_TOOLS_DIR="$build/host-tools")
    build="$(realpath -m "${KWARO_TRIAL_BUILD_DIR:-$build-$KWARO_TRIAL_VERSION}")"
    dist="$(realpath -m "${KWARO_TRIAL_DIST_DIR:-$root/dist-$KWARO_TRIAL_VERSION}")"
fi

"$root/scripts/install-deps.sh" nsis python3 osslsigncode 7zip unzip >&2
if [[ -n ${KWARO_SIGN_PKCS12:-} ]]; then
    for given in KWARO_SIGN_PKCS12 KWARO_SIGN_PASSWORD_FILE; do
        if [[ ! -r ${!given:-} ]]; then
            echo "package-windows.sh: $given names no readable file: '${!given:-}'" >&2
            exit 1
        fi
    done
    # makensis and CPack run the signing script from their own folders.
    export KWARO_SIGN_PKCS12="$(realpath "$KWARO_SIGN_PKCS12")"
    export KWARO_SIGN_PASSWORD_FILE="$(realpath "$KWARO_SIGN_PASSWORD_FILE")"
    [[ -z ${KWARO_SIGN_CA_FILE:-} ]] || export KWARO_SIGN_CA_FILE="$(realpath "$KWARO_SIGN_CA_FILE")"
    echo "Windows packages: signed with $KWARO_SIGN_PKCS12${KWARO_SIGN_TIMESTAMP_URL:+, time-stamped by $KWARO_SIGN_TIMESTAMP_URL}" >&2
else
    echo "Windows packages: unsigned (no certificate given in KWARO_SIGN_PKCS12)" >&2
fi
source "$root/scripts/source-date-epoch.bash"
KWARO_WINDOWS_BUILD_DIR="$build" "$root/scripts/build-windows.sh" "${cmake_arguments[@]}"

rm -rf "$build/packages"
# The zip keeps local times: UTC's, whatever the machine's zone.
(cd "$build" && TZ=UTC cpack -B "$build/packages" >&2)
/usr/bin/python3 "$root/pkg/windows/sort-zip.py" "$(echo "$build"/packages/kwaro-*-win64.zip)"
cmake --build "$build" --target kwaro_qt_source_archive >&2
mkdir -p "$dist"
rm -f "$dist"/kwaro-*-win64-setup.exe "$dist"/kwaro-*-win64.zip "$dist"/kwaro-*-win64.msi "$dist"/kwaro-*-qt-source.tar
zip="$(echo "$build"/packages/kwaro-*-win64.zip)"
"$root/pkg/windows/msi/build-msi.sh" "$build" "$zip" "${zip%.zip}.msi" >&2
mv "$build"/packages/kwaro-*-win64-setup.exe "$zip" "${zip%.zip}.msi" \
    "$build"/packages/kwaro-*-qt-source.tar "$dist/"
"$root/scripts/write-checksums.sh" "$dist"
ls -l "$dist"/kwaro-*-win64-setup.exe "$dist"/kwaro-*-win64.zip "$dist"/kwaro-*-win64.msi \
    "$dist"/kwaro-*-qt-source.tar
