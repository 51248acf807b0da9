#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source of the Qt the Linux
# build uses, cross-compiled with Debian's mingw-w64, and installs it into a
# cache folder outside the clone:
#
#   ${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}/qt-windows-<Qt version>-<key>
#
# The key sums up everything the build is made from: the source package's
# version, the compiler's version, the patches and the configure options
# below.
#
# Beside Qt, the folder keeps what anyone needs to build the same Qt again and
# what the packages must say of it, in source/: Debian's source package as
# downloaded (.dsc, .orig.tar.xz, .debian.tar.xz) with their SHA256SUMS, the
# patches applied in their order, this script and what it runs with, the
# settings it built with, and for every DLL the files of Qt's source that
# went into it (inputs.json, from the build's own ninja files). With that folder present the script only prints its path (last line
# of its output) and ends; otherwise it builds it anew (about 40 minutes on
# two cores). The system's apt configuration is left as it is: the source is
# fetched through a private list of deb-src entries. Needs root the first
# time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="$(realpath -m "${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}")"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    qt6-base-dev-tools qt6-translations-l10n dpkg-dev perl ca-certificates >&2
# --packages-only: install what the build needs and stop (CI does so before
# it builds Qt beside the Linux steps, so two apt runs never meet).
[[ ${1:-} == --packages-only ]] && exit 0

# What the program and its tests need and nothing else: Core, Gui, Widgets,
# Network (the check for a newer price list) and Test, the windows and
# offscreen platforms, the windowsvista style, the ico image format for the
# window icon; HTTPS through Windows' own TLS (Secure Channel), so no
# OpenSSL is built or shipped. Qt 6.4.2 from Debian's source:
# -no-feature-direct2d would break the link of qwindows.dll (its DirectWrite
# font database needs it), so only direct2d1_1 goes; the source lacks the
# bundled sqlite, wintab and iaccessible2, hence no sql and no tabletevent.
configure_options=(
    -release -shared -nomake tests -nomake examples
    -no-opengl -no-dbus -no-icu
    -schannel -no-openssl
    -no-feature-sql -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
    -no-feature-direct2d1_1 -no-feature-zstd -no-feature-jpeg -no-feature-gif
    -qt-zlib -qt-pcre -qt-libpng -qt-harfbuzz -qt-freetype -qt-doubleconversion
)
# Compiled as the program is (see CMakeLists.txt): stack protection, as
# Debian builds its own Qt for Linux; no build folder and no link time in the
# DLLs, so that anyone building the same source gets the same bytes. WORK
# stands for the build's temporary folder.
compile_flags=(-fstack-protector-strong -ffile-prefix-map=WORK=/usr/src/qt6-base)
link_flags=(-fstack-protector-strong -Wl,--no-insert-timestamp)
# Debian's patches that mend security faults; the rest of its series concerns
# the Linux packaging.
security_patch_pattern='^(cve|CVE)-'
# Qt's build reads the time of its source from SOURCE_DATE_EPOCH: CMake then
# leaves the time out of the gzip header of the MIME database it compresses
# into Qt6Core.dll (otherwise two caches built a minute apart differ in those
# bytes), and rcc dates the resources it compiles by it. The time taken is
# Debian's last change to the source (its changelog's).
source_date_from='debian/changelog'

# What source/ holds; a change here makes a new cache.
kept_record='source/: package, SHA256SUMS, patches-applied, build scripts, build-settings, inputs.json'

source_version="$(dpkg-query -W -f='${source:Version}' libqt6core6)"
qt_version="${source_version%%+*}"
compiler_version="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
key="$(printf '%s\n' "$source_version" "$compiler_version" "$security_patch_pattern" \
    "SOURCE_DATE_EPOCH from $source_date_from" "$kept_record" "${configure_options[@]}" "${compile_flags[@]}" "${link_flags[@]}" | sha256sum | cut -c1-12)"
prefix="$cache/qt-windows-$qt_version-$key"

# Qt's translations are the same files on every system, so Qt for Windows
# takes Debian's, of the same version, into its translations folder, where
# QLibraryInfo finds them.
add_translations() {
    mkdir -p "$prefix/translations"
    cp /usr/share/qt6/translations/qtbase_pl.qm "$prefix/translations/"
}

if [[ -f "$prefix/.complete" ]]; then
    add_translations
    echo "$prefix"
    exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kwaro-qt-windows.XXXXXX")"
trap 'rm -rf "$work"' EXIT
echo "Building Qt $qt_version for Windows into $prefix (work folder $work)" >&2

# A private apt state that knows the deb-src entries of the suites the system
# takes its packages from.
apt_state="$work/apt"
mkdir -p "$apt_state/lists/partial" "$apt_state/archives/partial"
sources="$apt_state/sources.list"
: >"$sources"
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    # deb822 stanzas: keep Debian's own ones, with deb-src as their type.
    awk 'BEGIN { RS=""; ORS="\n\n" } /Types:[^\n]*deb/ && /debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
        "$f" >"$apt_state/$(basename "$f")"
done
if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$sources"
fi
apt_options=(
    -o Dir::Etc::SourceList="$sources"
    -o Dir::Etc::SourceParts="$apt_state"
    -o Dir::State::Lists="$apt_state/lists"
    -o Dir::Cache::Archives="$apt_state/archives"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    # The private folders are root's: apt's own download user cannot write them.
    -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq >&2
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "qt6-base=$source_version" >&2)

kept="$work/kept"
mkdir -p "$kept"
(cd "$work" && cp ./*.dsc ./*.orig.tar.* ./*.debian.tar.* "$kept/")
(cd "$kept" && LC_ALL=C sha256sum -- * >SHA256SUMS)

# The original source with the security patches only.
(cd "$work" && dpkg-source --skip-patches -x ./*.dsc source >&2)
src="$work/source"
grep -E "$security_patch_pattern" "$src/debian/patches/series" | while read -r patch _; do
    echo "Applying $patch" >&2
    patch -d "$src" -p1 --quiet <"$src/debian/patches/$patch"
    echo "$patch" >>"$kept/patches-applied"
done

SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$src/$source_date_from" -STimestamp)"
export SOURCE_DATE_EPOCH

# The script and what it runs with, laid out as in the project, so that
# build/scripts/build-qt-windows.sh runs as it is.
mkdir -p "$kept/build/scripts" "$kept/build/cmake"
cp "$root/scripts/build-qt-windows.sh" "$root/scripts/install-deps.sh" "$root/scripts/qt-build-inputs.py" \
    "$kept/build/scripts/"
cp "$toolchain" "$kept/build/cmake/"
{
    echo "qt6-base source package: $source_version"
    echo "Compiler: g++-mingw-w64-x86-64-posix $compiler_version"
    echo "Patches applied: $(paste -sd' ' "$kept/patches-applied")"
    echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH"
    echo "Configure options: ${configure_options[*]}"
    echo "Compiler flags (WORK: the build's temporary folder): ${compile_flags[*]}"
    echo "Linker flags: ${link_flags[*]}"
} >"$kept/build-settings"

build="$work/build"
mkdir -p "$build"
# Installed straight under its final name, since Qt's own files remember
# it; the marker written last tells a complete build from a broken one.
rm -rf "$prefix"
(
    cd "$build"
    "$src/configure" -prefix "$prefix" -qt-host-path /usr "${configure_options[@]}" -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="${compile_flags[*]//WORK/$work}" \
        -DCMAKE_CXX_FLAGS="${compile_flags[*]//WORK/$work}" \
        -DCMAKE_SHARED_LINKER_FLAGS="${link_flags[*]}" \
        -DCMAKE_MODULE_LINKER_FLAGS="${link_flags[*]}" \
        -DCMAKE_EXE_LINKER_FLAGS="${link_flags[*]}"
    cmake --build . --parallel "$(nproc)"
    cmake --install .
    "$root/scripts/qt-build-inputs.py" "$src" "$build" >"$kept/inputs.json"
) >"$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log" >&2
    echo "The build of Qt for Windows failed." >&2
    exit 1
}
add_translations
cp -r "$kept" "$prefix/source"
touch "$prefix/.complete"
echo "$prefix"
