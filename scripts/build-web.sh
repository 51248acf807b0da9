#!/usr/bin/env bash
# Builds the web edition in the Debian 13 root made for it
# (scripts/build-debian-13-root.sh --web, cached outside the clone), with
# that root's emscripten, into build-web/:
#
#   scripts/build-web.sh [--tests]
#
#   build-web/kwaro-kalkulator.html   the page, one file, everything inside
#   build-web/kwaro_core.js           the core's module alone (for Node.js)
#   build-web/emscripten-version      the version of Debian's emscripten used
#
# With --tests the core's own tests, compiled to WebAssembly, run under the
# root's Node.js. The root is unpacked once next to its tarball and entered
# in a mount namespace of this script's own, with the clone mounted at
# /kwaro, so the build's paths are the same in every clone. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="$(realpath -m "${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}")"
run_tests=
[[ ${1:-} == --tests ]] && run_tests=1

tarball="$("$root/scripts/build-debian-13-root.sh" --web | tail -n 1)"
rootfs="${tarball%.tar}"
if [[ ! -d $rootfs ]]; then
    echo "Unpacking $(basename "$tarball")" >&2
    partial="$(mktemp -d "$rootfs.XXXXXX")"
    trap 'rm -rf "$partial"' EXIT
    tar -xf "$tarball" -C "$partial"
    chmod 755 "$partial"
    # Another build may have unpacked it meanwhile: then that copy stays.
    mv -T "$partial" "$rootfs" 2>/dev/null || rm -rf "$partial"
    trap - EXIT
fi

mkdir -p "$root/build-web"
# In the root: the clone at /kwaro, /proc and /dev for the compiler's
# Node.js, nothing else of this machine.
inside() {
    set -euo pipefail
    rootfs="$1" source="$2" run_tests="$3"
    mount -t proc proc "$rootfs/proc"
    mount --bind /dev "$rootfs/dev"
    mkdir -p "$rootfs/kwaro"
    mount --bind "$source" "$rootfs/kwaro"
    local environment=(HOME=/root PATH=/usr/bin:/bin LC_ALL=C.UTF-8)
    [[ -z ${SOURCE_DATE_EPOCH:-} ]] || environment+=("SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")
    chroot "$rootfs" /usr/bin/env -i "${environment[@]}" bash -euo pipefail -c '
        cd /kwaro
        emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DKWARO_WEB_TESTS='"$([[ -n $run_tests ]] && echo ON || echo OFF)"' >/dev/null
        cmake --build build-web
        dpkg-query -W -f="\${Version}\n" emscripten >build-web/emscripten-version
        if [[ -n "'"$run_tests"'" ]]; then
            ctest --test-dir build-web --output-on-failure
        fi'
}
unshare --mount --propagation private bash -c "$(declare -f inside); inside \"\$@\"" inside \
    "$rootfs" "$root" "$run_tests"
echo "$root/build-web/kwaro-kalkulator.html"
