#!/usr/bin/env bash
# Builds everything a release holds into dist/ (or $KWARO_RELEASE_DIR), from
# the last commit and nothing else:
#
#   kwaro_<version>_amd64.deb           the Debian package (scripts/package.sh)
#   kwaro-<version>-win64-setup.exe     the Windows installer and zip, and the
#   kwaro-<version>-win64.zip           archive of what their Qt was built
#   kwaro-<version>-win64.msi           from, and the MSI package of the
#   kwaro-<version>-qt-source.tar       zip's files (scripts/package-windows.sh)
#   kwaro-<version>-web.html            the web edition: the calculator as one
#                                       page for the maker's site (scripts/build-web.sh)
#   kwaro-<version>.cdx.json            the bill of materials (pkg/write-sbom.py)
#   apt/                                the maker's apt repository of the .deb
#                                       and the one before it, signed, when
#                                       the maker's OpenPGP key is given
#                                       (pkg/apt/write-apt-repository.sh)
#   kwaro-latest.json                   the notice of this release, which the
#                                       program fetches from the maker's site
#                                       (pkg/write-release-notice.py)
#   SHA256SUMS                          the checksum of every file above
#
# then builds it all once more elsewhere and holds it byte for byte against
# dist/ (scripts/check-reproducible.sh), unless given --no-check. Signed when
# the maker's certificate is given, as scripts/package-windows.sh says; a
# signed release cannot match an unsigned rebuild, so the check then builds
# the commit twice unsigned instead. RELEASING.md tells the whole procedure.
#
# The apt repository, with the maker's OpenPGP key (as Windows is signed):
#   KWARO_APT_SIGNING_KEY        a file holding the secret key
#   KWARO_APT_PASSPHRASE_FILE    a file holding its passphrase, where it has one
#   KWARO_APT_PREVIOUS_RELEASE   the dist/ folder of the last release (or
#                                its apt/): its newest .deb older than this
#                                one goes into the repository too
# Without the key the release writes no repository, its .deb names none to
# apt, and it says so in one line.
#
#   scripts/release.sh [--no-check]
#
# Stops before writing anything when the work tree holds changes that are not
# committed, or when the changelog's newest entry does not name the version
# and the price list (catalogue/PriceListRelease.cmake).
# Needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dist="$(realpath -m "${KWARO_RELEASE_DIR:-$root/dist}")"
check=1
case "${1:-}" in
'') ;;
--no-check) check=0 ;;
*)
    echo "usage: scripts/release.sh [--no-check]" >&2
    exit 2
    ;;
esac

refuse() {
    echo "release.sh: $*" >&2
    echo "release.sh: nothing was written." >&2
    exit 1
}

changes="$(git -C "$root" status --porcelain)"
[[ -z $changes ]] || refuse "the work tree holds changes that are not committed; a release is built from a commit alone:
$changes"
"$root/scripts/install-deps.sh" cmake msitools >&2
facts="$(cmake -P "$root/cmake/PrintReleaseFacts.cmake")" || refuse "the price list's setting or the changelog cannot be read (above)"
eval "$facts"
[[ $version == "$changelog_version" ]] ||
    refuse "the price list $price_list makes this version $version, but the changelog's newest entry (pkg/changelog.in) is for ${changelog_version:-no version}: write the entry for $version first (RELEASING.md)"
((changelog_names_price_list)) ||
    refuse "the changelog's newest entry (pkg/changelog.in, $changelog_version) does not name the price list $price_list among its changes: add a line such as '  * Price list $price_list.'"

# The apt repository's key, and the last release's package for it, found
# before anything is written.
previous_package=""
if [[ -n ${KWARO_APT_SIGNING_KEY:-} ]]; then
    [[ -r $KWARO_APT_SIGNING_KEY ]] || refuse "KWARO_APT_SIGNING_KEY names no readable file: $KWARO_APT_SIGNING_KEY"
    if [[ -n ${KWARO_APT_PREVIOUS_RELEASE:-} ]]; then
        [[ -d $KWARO_APT_PREVIOUS_RELEASE ]] || refuse "KWARO_APT_PREVIOUS_RELEASE names no folder: $KWARO_APT_PREVIOUS_RELEASE"
        while IFS= read -r -d '' candidate; do
            candidate_version="$(dpkg-deb -f "$candidate" Version)"
            if dpkg --compare-versions "$candidate_version" lt "$version" &&
                { [[ -z $previous_package ]] ||
                  dpkg --compare-versions "$candidate_version" gt "$(dpkg-deb -f "$previous_package" Version)"; }; then
                previous_package="$candidate"
            fi
        done < <(find "$KWARO_APT_PREVIOUS_RELEASE" -name 'kwaro_*_amd64.deb' -print0)
        [[ -n $previous_package ]] || refuse "$KWARO_APT_PREVIOUS_RELEASE holds no kwaro .deb older than $version"
        # Kept aside: the last release's folder may be dist/ itself.
        kept="$(mktemp -d)"
        trap 'rm -rf "$kept"' EXIT
        cp "$previous_package" "$kept/"
        previous_package="$kept/$(basename "$previous_package")"
        echo "apt repository: $version and, from $KWARO_APT_PREVIOUS_RELEASE, $(dpkg-deb -f "$previous_package" Version)" >&2
    else
        echo "apt repository: $version alone (no last release given in KWARO_APT_PREVIOUS_RELEASE)" >&2
    fi
fi

source "$root/scripts/source-date-epoch.bash"
# The Windows build of the release: a folder of its own without test
# programs (build-windows/ keeps the tests that tests/windows/ runs), or the
# one KWARO_WINDOWS_BUILD_DIR names, as it is configured: the packaged files
# are the same bytes either way.
if [[ -n ${KWARO_WINDOWS_BUILD_DIR:-} ]]; then
    windows_build="$(realpath -m "$KWARO_WINDOWS_BUILD_DIR")"
    windows_options=()
else
    windows_build="$root/build-windows-release"
    windows_options=(-DKWARO_BUILD_TESTS=OFF)
fi
rm -rf "$dist"
mkdir -p "$dist"
KWARO_DIST_DIR="$dist" "$root/scripts/package.sh" >&2
if [[ -n ${KWARO_APT_SIGNING_KEY:-} ]]; then
    "$root/pkg/apt/write-apt-repository.sh" "$dist/apt" "$dist"/kwaro_*.deb ${previous_package:+"$previous_package"}
else
    echo "apt repository: not written (no key given in KWARO_APT_SIGNING_KEY); the .deb names none" >&2
fi
KWARO_WINDOWS_DIST_DIR="$dist" KWARO_WINDOWS_BUILD_DIR="$windows_build" \
    "$root/scripts/package-windows.sh" "${windows_options[@]}" >&2
web_page="$("$root/scripts/build-web.sh" | tail -n 1)"
cp "$web_page" "$dist/kwaro-$version-web.html"
/usr/bin/python3 "$root/pkg/write-sbom.py" "$dist" \
    --windows-components "$windows_build/pkg/windows/components.json" \
    --emscripten-version "$(cat "$root/build-web/emscripten-version")" >&2
/usr/bin/python3 "$root/pkg/write-release-notice.py" "$dist/kwaro-latest.json" "$version" "$price_list" \
    "$release_date" "$dist"/kwaro_*.deb "$dist"/kwaro-*-win64-setup.exe "$dist"/kwaro-*-win64.zip \
    "$dist"/kwaro-*-win64.msi "$dist"/kwaro-*-web.html
"$root/scripts/write-checksums.sh" "$dist"

if ((check)); then
    if [[ -n ${KWARO_SIGN_PKCS12:-} || -n ${KWARO_APT_SIGNING_KEY:-} ]]; then
        echo "--- the commit built twice unsigned, to hold the two against each other" >&2
        "$root/scripts/check-reproducible.sh" >&2
    else
        "$root/scripts/check-reproducible.sh" --against "$dist" >&2
    fi
fi

echo "Release $version of $(git -C "$root" rev-parse --short HEAD) in $dist:"
(cd "$dist" && find . -maxdepth 1 -type f -printf '%f\t%s\n' | LC_ALL=C sort |
    while IFS=$'\t' read -r name size; do printf '  %-40s %12s bytes\n' "$name" "$size"; done)
echo "Publish all of them where $download_page leads; kwaro-latest.json last, at $notice_address:"
echo "from then on the programs before $version show \"Nowy cennik $price_list\"."
echo "The web edition, kwaro-$version-web.html, goes over the calculator's page on the site (RELEASING.md)."
[[ ! -d $dist/apt ]] || echo "The apt repository, apt/, goes to $apt_repository, the folder replaced whole (RELEASING.md)."
