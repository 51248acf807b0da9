#!/usr/bin/env bash
# Makes a Debian 13 (trixie) root file system, or a Debian 12 (bookworm)
# one, in which the Debian package built here can be installed and run on a
# real X display, and keeps it as a tarball in a cache folder outside the
# clone:
#
#   ${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}/debian-13-root-<key>.tar
#   ${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}/debian-12-root-<key>.tar
#
# The root holds what the package declares it needs (its Depends and
# Recommends, resolved by apt as a Debian 13 user's apt resolves them, so the
# 64-bit-time libraries stand in for the old names) and the tools of a test
# session, but not the package itself: installing it there is the test's
# part. The key sums up everything the root is made from: the suite, the
# archive, the package lists, mmdebstrap's version and the settings below.
# With the tarball present the script only prints its path; otherwise
# mmdebstrap builds it from Debian's archive (one to a few minutes; some
# 650 MB) under a temporary name, renamed when complete, so an interrupted
# build never looks like a finished one. The path is always the last line
# of the output.
#
#   scripts/build-debian-root.sh [--debian 12] [PACKAGE.deb]   # default: the one in dist/
#   scripts/build-debian-root.sh --tools          # the build tools' root (Debian 13)
#
# With --tools the root is the one the release's Debian 13 tools run in
# instead (scripts/debian-13-tools.bash): emscripten (its own clang, libc++
# and Node.js), CMake, Ninja, GoogleTest's sources and zopfli for the web edition,
# and msitools' wixl and msibuild with faketime for the MSI package, kept as
# debian-13-tools-root-<key>.tar. Debian 12's are too old: its emscripten's
# libc++ lacks std::to_chars for floating point, and its wixl crashes on an
# upgrade's table.
#
# Needs root (mmdebstrap's root mode, and to install what it lacks).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="$(realpath -m "${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}")"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

tools=
suite=trixie
release=13
if [[ ${1:-} == --debian ]]; then
    case "${2:-}" in
    12) suite=bookworm release=12 ;;
    13) ;;
    *) fail "--debian takes 12 or 13, not '${2:-}'" ;;
    esac
    shift 2
fi
if [[ ${1:-} == --tools ]]; then
    tools=1
    [[ $release == 13 ]] || fail "the build tools' root is Debian 13's"
elif (($# > 0)); then
    package="$1"
else
    packages=("$root"/dist/kwaro_*.deb)
    [[ -f ${packages[0]} ]] || fail "no package in dist/: run scripts/package.sh or name one"
    ((${#packages[@]} == 1)) || fail "dist/ holds ${#packages[@]} packages, not one"
    package="${packages[0]}"
fi
[[ -n $tools || -f $package ]] || fail "no package $package"

"$root/scripts/install-deps.sh" mmdebstrap debian-archive-keyring >&2

archive=http://deb.debian.org/debian
security_archive=http://deb.debian.org/debian-security
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# What a Debian 13 machine takes its packages from: the release, its
# updates and its security fixes.
sources=(
    "deb [signed-by=$keyring] $archive $suite main"
    "deb [signed-by=$keyring] $archive $suite-updates main"
    "deb [signed-by=$keyring] $security_archive $suite-security main"
)
# The session the test runs the program in: Xvfb, openbox, a session bus and
# the accessibility bus, the X tools that find and click the window, pgrep
# and timeout.
session_packages=(
    xvfb xauth openbox dbus at-spi2-core x11-utils xdotool wmctrl
    python3 python3-pyatspi procps coreutils
)
if [[ -n $tools ]]; then
    session_packages=(emscripten cmake ninja-build googletest python3 coreutils wixl msitools faketime zopfli)
fi
mapfile -t session_packages < <(printf '%s\n' "${session_packages[@]}" | LC_ALL=C sort -u)
# The package's own needs as its control file states them, versions and
# alternatives included; `apt-get satisfy` resolves them the way the
# package's installation will. Recommends come too, since apt installs them
# by default: the root is then what a user's `apt install` leaves.
declared() { dpkg-deb -f "$package" "$1" | tr ',' '\n' | sed 's/^ *//; s/ *$//; /^$/d' | LC_ALL=C sort -u; }
needs=
if [[ -z $tools ]]; then
    needs="$( (declared Depends; declared Recommends) | paste -sd, - | sed 's/,/, /g')"
    [[ -n $needs ]] || fail "$package declares no dependencies"
fi
# Their own recommendations stay out: the package must work with what it
# declares.
satisfy_options=(-y -q --no-install-recommends)
mmdebstrap_version="$(mmdebstrap --version)"

key="$(printf '%s\n' "$suite" "${sources[@]}" variant=apt "${session_packages[@]}" "needs: $needs" \
    "${satisfy_options[@]}" "$mmdebstrap_version" | sha256sum | cut -c1-12)"
name=debian-$release-root
[[ -z $tools ]] || name=debian-13-tools-root
tarball="$cache/$name-$key.tar"

if [[ -f $tarball ]]; then
    echo "$tarball"
    exit 0
fi

# Debian signs a suite's Release with the keys of two releases: trixie's
# now carries bookworm's signature besides its own, so any bookworm keyring
# verifies it. Once that changes, the keyring's own update (2023.3+deb12u2
# on) holds trixie's keys; apt brings it from bookworm.
if [[ ! -f /usr/share/keyrings/debian-archive-trixie-automatic.gpg ]]; then
    echo "Updating debian-archive-keyring for trixie's keys" >&2
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --only-upgrade debian-archive-keyring >&2
fi

mkdir -p "$cache"
partial="$(mktemp "$cache/.$name-$key.XXXXXX")"
builder=
# Interrupted, mmdebstrap is asked to stop (it then unmounts and removes
# its own work folder) and the unfinished tarball goes.
cleanup() {
    if [[ -n $builder ]]; then
        kill -TERM "$builder" 2>/dev/null || true
        wait "$builder" 2>/dev/null || true
    fi
    rm -f "$partial"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export KWARO_ROOT_NEEDS="$needs"
hooks=()
if [[ -n $tools ]]; then
    echo "Building the Debian 13 root for the build tools into $tarball" >&2
else
    echo "Building the Debian $release root for $(basename "$package") into $tarball" >&2
    hooks=(--customize-hook="chroot \"\$1\" apt-get satisfy ${satisfy_options[*]} \"\$KWARO_ROOT_NEEDS\"")
fi
mmdebstrap --mode=root --variant=apt --format=tar \
    --include="$(IFS=,; echo "${session_packages[*]}")" "${hooks[@]}" \
    "$suite" "$partial" "${sources[@]}" >&2 &
builder=$!
wait "$builder" || fail "mmdebstrap could not build the Debian $release root"
builder=
chmod 644 "$partial"
mv -f "$partial" "$tarball"
trap - EXIT
echo "$tarball"
