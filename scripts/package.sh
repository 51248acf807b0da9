#!/usr/bin/env bash
# Builds the program in Release with Debian's hardening flags into
# build-package/ (or $KWARO_PACKAGE_BUILD_DIR) and writes its Debian package,
# dist/kwaro_<version>_<arch>.deb, the only package left in dist/ (or
# $KWARO_DIST_DIR). Extra arguments go to CMake: a trial package of a raised
# version, to try an upgrade, is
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

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# Debian's flags name the folder they are asked in as ".", as its own
# packages name their source folder; the build folder, wherever it is, too:
# no path of this machine's stays in the program.
flags="$(cd "$root" && echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)")"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKWARO_BUILD_TESTS=OFF -DKWARO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags -ffile-prefix-map=$build=build" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB -B "$build/packages")
mkdir -p "$dist"
rm -f "$dist"/kwaro_*.deb
mv "$build"/packages/kwaro_*.deb "$dist/"
echo "Package: $(ls "$dist"/kwaro_*.deb)"
"$root/scripts/write-checksums.sh" "$dist"
