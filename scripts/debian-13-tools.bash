# Runs a command in the Debian 13 root of the release's build tools
# (build-debian-root.sh --tools: emscripten, wixl), sourced by the
# scripts that need them:
#
#   debian_13_tools_run 'COMMAND ...' [FOLDER]
#
# The root is unpacked once next to its cached tarball and entered in a
# mount namespace of the caller's own, with the clone mounted at /kwaro, so
# the paths a build sees are the same in every clone. COMMAND runs in bash
# in /kwaro with a clean environment (and SOURCE_DATE_EPOCH when set); /proc
# and /dev are there for the tools' Node.js. A FOLDER of this machine's,
# given, is mounted at /kwaro-work. Needs root.

debian_13_tools_run() {
    local clone tarball rootfs partial
    clone="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    tarball="$("$clone/scripts/build-debian-root.sh" --tools | tail -n 1)" || return 1
    rootfs="${tarball%.tar}"
    if [[ ! -d $rootfs ]]; then
        echo "Unpacking $(basename "$tarball")" >&2
        partial="$(mktemp -d "$rootfs.XXXXXX")"
        tar -xf "$tarball" -C "$partial" || { rm -rf "$partial"; return 1; }
        chmod 755 "$partial"
        # Another build may have unpacked it meanwhile: then that copy stays.
        mv -T "$partial" "$rootfs" 2>/dev/null || rm -rf "$partial"
    fi
    unshare --mount --propagation private bash -c '
        set -euo pipefail
        rootfs="$1" clone="$2" command="$3" work="$4"
        mount -t proc proc "$rootfs/proc"
        mount --bind /dev "$rootfs/dev"
        mkdir -p "$rootfs/kwaro"
        mount --bind "$clone" "$rootfs/kwaro"
        if [[ -n $work ]]; then
            mkdir -p "$rootfs/kwaro-work"
            mount --bind "$work" "$rootfs/kwaro-work"
        fi
        environment=(HOME=/root PATH=/usr/bin:/bin LC_ALL=C.UTF-8)
        [[ -z ${SOURCE_DATE_EPOCH:-} ]] || environment+=("SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")
        exec chroot "$rootfs" /usr/bin/env -i "${environment[@]}" bash -euo pipefail -c "cd /kwaro; $command"
    ' debian-13-tools "$rootfs" "$clone" "$1" "${2:-}"
}
