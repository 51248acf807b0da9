#!/usr/bin/env bash
# Builds the release of the last commit twice (scripts/release.sh), in two
# fresh clones of different paths, one after the other (so at different
# times, under other time zones and file masks), and holds every file of the
# two dist/ folders byte for byte against each other: the Debian package,
# the Windows installer, zip and MSI package, the archive of Qt's source,
# the web page, the bill of materials, the notice and SHA256SUMS. Where two differ, diffoscope shows where, and the
# script fails.
#
#   scripts/check-reproducible.sh [--against DIST]
#
# --against DIST takes an existing dist/ folder of this commit's release as
# the first build (CI's own, or scripts/release.sh's) and builds only the
# second.
#
# Qt for Windows comes from its cache (scripts/build-qt-windows.sh): both
# builds take the same Qt, as two people rebuilding a release would. Needs
# root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
against=""
if [[ ${1:-} == --against ]]; then
    against="$(cd "$2" && pwd)"
fi

"$root/scripts/install-deps.sh" diffoscope-minimal >&2
source "$root/scripts/source-date-epoch.bash"
commit="$(git -C "$root" rev-parse HEAD)"

work="$(mktemp -d "${TMPDIR:-/tmp}/kwaro-reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One build of every package from a clone of the commit at FOLDER; its
# packages end in FOLDER/dist.
build_all() {
    local folder="$1"
    shift
    git clone --quiet --no-checkout "$root" "$folder"
    git -C "$folder" checkout --quiet "$commit"
    (
        cd "$folder"
        export "$@"
        # The unsigned packages are the ones rebuilt byte for byte; a signed
        # release gives them back with its signatures taken off (docs/developers.md).
        unset KWARO_SIGN_PKCS12 KWARO_SIGN_PASSWORD_FILE KWARO_SIGN_TIMESTAMP_URL KWARO_SIGN_CA_FILE \
            KWARO_APT_SIGNING_KEY KWARO_APT_PASSPHRASE_FILE KWARO_APT_PREVIOUS_RELEASE
        # Its folders are the clone's own.
        unset KWARO_RELEASE_DIR KWARO_DIST_DIR KWARO_PACKAGE_BUILD_DIR KWARO_WINDOWS_DIST_DIR \
            KWARO_WINDOWS_BUILD_DIR KWARO_TRIAL_VERSION
        ./scripts/release.sh --no-check >/dev/null
    )
}

if [[ -n $against ]]; then
    first="$against"
else
    echo "--- first build, in $work/a"
    build_all "$work/a" TZ=UTC LC_ALL=C.UTF-8
    first="$work/a/dist"
fi
echo "--- second build, in $work/second/build/of/kwaro"
(umask 0002 && build_all "$work/second/build/of/kwaro" TZ=Asia/Tokyo LC_ALL=pl_PL.UTF-8)
second="$work/second/build/of/kwaro/dist"

status=0
names() { find "$1" -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort; }
if [[ $(names "$first") != "$(names "$second")" ]]; then
    echo "DIFFERENT: the two builds wrote other files:" >&2
    diff <(names "$first") <(names "$second") >&2 || true
    status=1
fi
for package in "$first"/*; do
    [[ -f $package ]] || continue
    name="${package##*/}"
    if [[ ! -f $second/$name ]]; then
        echo "DIFFERENT: the second build wrote no $name" >&2
        status=1
    elif cmp -s "$package" "$second/$name"; then
        echo "same: $name ($(stat -c %s "$package") bytes)"
    else
        echo "DIFFERENT: $name" >&2
        diffoscope --no-progress --max-report-size 200000 "$package" "$second/$name" >&2 || true
        status=1
    fi
done
((status == 0)) && echo "Every package of $commit is the same in both builds"
exit "$status"
