#!/usr/bin/env bash
# The Debian package built on Debian 12 as a Debian 13 (trixie) user gets it:
# installed with apt into a Debian 13 root (scripts/build-debian-root.sh,
# cached) and run there from PATH in an empty folder, on an X display of the
# root's own (Xvfb, openbox, a session bus), with a recording xdg-open first
# on PATH:
#   - a real click on "Generuj zamówienie" writes the order document and
#     hands file://<its absolute path> to xdg-open;
#   - the document holds the same bytes as the one the same package's program
#     writes on this Debian 12 machine in the same steps;
#   - the window manager's close ends the program with status 0, deletes the
#     document and hands over the home page.
# The root is an unpacked copy of the cached one. Both runs happen in
# namespaces of their own (process IDs, network; for Debian 13 mounts too),
# so their processes and mounts end with them however the test ends, and apt
# there cannot reach the network: a dependency the root lacks fails the
# installation. The machine's own packages stay as they are (checked). Not
# part of CTest. Needs root.
#
# Stages, chosen by the first argument (the later two are its own calls):
#   (none)                     build what is needed, run the other two, compare
#   --in-root ROOTFS PACKAGE   in the namespaces: mount, install, run the session
#   --session OUT PROGRAM      on a private X display: the steps, the document
#                              copied into OUT
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The same plain environment for the program on either system: no locale,
# desktop or opener of the caller's leaks in. The program's facts (its
# title) go along as read on this machine: the root has no CMake to read them.
plain_environment=(LC_ALL=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                   ${KWARO_TEST_RELEASE_FACTS:+"KWARO_TEST_RELEASE_FACTS=$KWARO_TEST_RELEASE_FACTS"})

session() {
    local out="$1" expected="$2"
    source "$root/tests/desktop/x11-session.bash"
    source "$root/tests/desktop/handoff-recorder.bash"
    source "$root/tests/program-facts.bash"
    x11_session_enter --session "$out" "$expected"
    # The bus's socket, for the caller to remove should the bus be ended
    # before it can remove it itself.
    printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" >"$out/bus-address"
    scratch="$(mktemp -d)"
    trap 'x11_session_stop; rm -rf "$scratch"' EXIT
    x11_session_start
    handoff_recorder_start "$scratch"
    # As a desktop session has it; Qt keeps its runtime files there.
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    accessible() { python3 "$root/tests/desktop/accessible-query.py" "$@"; }
    next_handoff() {
        local line
        read -r -t 30 -u "$handoffs" line || fail "nothing handed to xdg-open"
        printf '%s' "$line"
    }

    local installed folder pid window x y handoff status=0
    installed="$(command -v kwaro)" || fail "kwaro is not on PATH"
    [[ $installed == "$expected" ]] || fail "kwaro found at $installed, not $expected"
    echo "--- $installed on $DISPLAY"
    folder="$(cd "$(mktemp -d "$scratch/work.XXXXXX")" && pwd -P)"
    (cd "$folder" && exec env PATH="$recorder:$PATH" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        timeout 300 kwaro) &
    pid=$!
    x11_session_track "$pid"
    window="$(window_named "^${title}\$")" ||
        fail "no window titled '$title'"
    accessible window "$title" >/dev/null || fail "the window is not shown and active"

    echo "--- a click on 'Generuj zamówienie'"
    read -r x y < <(accessible centre "Generuj zamówienie") || fail "no button 'Generuj zamówienie'"
    xdotool mousemove --sync "$x" "$y" click 1
    handoff="$(next_handoff)"
    [[ $handoff == "file://$folder/$document" ]] || fail "xdg-open got '$handoff', not file://$folder/$document"
    [[ -s $folder/$document ]] || fail "no $document written into $folder"
    cp "$folder/$document" "$out/"

    echo "--- the window closed through the window manager"
    wmctrl -i -c "$window"
    wait "$pid" || status=$?
    ((status == 0)) || fail "kwaro ended with status $status"
    [[ ! -e $folder/$document ]] || fail "$document is still there after the window closed"
    handoff="$(next_handoff)"
    [[ $handoff == "$home_page" ]] || fail "on closing xdg-open got '$handoff', not the home page"
}

# A stage's processes run in a process namespace of their own (unshare
# --pid --fork --kill-child): when its first process ends, or unshare is
# ended, the kernel ends every other one before unshare returns. That first
# process is a shell that only waits for the stage, so that orphans are
# reaped quietly: $reaper, as the script of `bash -c`.
reaper='"$@" & wait "$!"'

source "$root/tests/desktop/root-mounts.bash"

in_root() {
    local rootfs="$1" package="$2" version output
    trap root_unmount_all EXIT
    root_mount -t proc proc "$rootfs/proc"
    root_mount --bind /dev "$rootfs/dev"
    root_mount --bind /dev/pts "$rootfs/dev/pts"
    # The test's own scripts, read-only, where this script finds them.
    mkdir "$rootfs/kwaro"
    root_mount --bind "$root" "$rootfs/kwaro"
    mount -o remount,bind,ro "$rootfs/kwaro"
    run() { chroot "$rootfs" /usr/bin/env -i HOME=/root "${plain_environment[@]}" "$@"; }

    # Not --no-download: apt then refuses the local package itself (3.0:
    # "Pathname to install is not absolute"). The root has no package lists
    # and this namespace no network, so a dependency it lacks fails all the
    # same, naming it.
    echo "--- apt-get install /tmp/$package (Debian $(cat "$rootfs/etc/debian_version"), no network)"
    if ! output="$(run DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$package" 2>&1)"; then
        echo "$output" >&2
        fail "apt could not install $package on Debian 13"
    fi
    version="$(dpkg-deb -f "$rootfs/tmp/$package" Version)"
    [[ $(run dpkg-query -W -f='${db:Status-Abbrev}${Version}' kwaro) == "ii $version" ]] ||
        fail "the package system of Debian 13 does not hold kwaro $version"
    mkdir "$rootfs/tmp/kwaro-out"
    # The session in a process namespace of its own, with its own /proc: all
    # of it has ended when this returns, and nothing holds the mounts.
    unshare --pid --fork --kill-child --mount-proc="$rootfs/proc" -- \
        chroot "$rootfs" /usr/bin/env -i HOME=/root "${plain_environment[@]}" bash -c "$reaper" reaper \
        bash /kwaro/tests/desktop/installed-package-on-debian-13.sh --session /tmp/kwaro-out /usr/bin/kwaro
}

case "${1:-}" in
--session)
    session "$2" "$3"
    exit 0
    ;;
--in-root)
    in_root "$2" "$3"
    exit 0
    ;;
esac

source "$root/tests/program-facts.bash"
export KWARO_TEST_RELEASE_FACTS="$release_facts"
plain_environment+=("KWARO_TEST_RELEASE_FACTS=$release_facts")
"$root/scripts/install-deps.sh" openbox dbus x11-utils xdotool wmctrl python3 python3-pyatspi at-spi2-core \
    procps mmdebstrap
packages=("$root"/dist/kwaro_*.deb)
if [[ ! -f ${packages[0]} ]] || ((${#packages[@]} != 1)); then
    "$root/scripts/package.sh"
    packages=("$root"/dist/kwaro_*.deb)
    ((${#packages[@]} == 1)) || fail "dist/ holds ${#packages[@]} packages, not one"
fi
package="${packages[0]}"
echo "--- the Debian 13 root for $(basename "$package")"
tarball="$("$root/scripts/build-debian-root.sh" "$package" | tail -n 1)"
[[ -f $tarball ]] || fail "no Debian 13 root at '$tarball'"
echo "$tarball"

# Runs a stage (unshare's options, --, the command) in process and network
# namespaces of its own: when it ends, or is ended from here, whatever it
# started ends with it, and it has no network.
contained_pid=
contained() {
    local options=() status=0
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    unshare --pid --net --fork --kill-child "${options[@]}" -- bash -c "$reaper" reaper "$@" &
    contained_pid=$!
    wait "$contained_pid" || status=$?
    contained_pid=
    return "$status"
}

host_packages() { dpkg-query -W -f='${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n'; }
host_packages_before="$(host_packages)"
scratch="$(mktemp -d)"
cleanup() {
    local first
    if [[ -n $contained_pid ]]; then
        # unshare itself ignores SIGTERM and SIGINT while it waits; the end of
        # its child, the namespace's first process, ends every other process
        # in the namespace before unshare's wait, and so this one, returns.
        if first="$(pgrep -P "$contained_pid")"; then
            kill -KILL "$first" 2>/dev/null || true
        else
            kill -KILL "$contained_pid" 2>/dev/null || true
        fi
        wait "$contained_pid" 2>/dev/null || true
    fi
    # The Debian 12 run's session bus listens in /tmp of this machine.
    local bus
    if bus="$(sed -n 's/^unix:path=\([^,]*\).*/\1/p' "$scratch/debian-12-out/bus-address" 2>/dev/null)" &&
        [[ -S $bus ]]; then
        rm -f "$bus"
    fi
    # Every mount of the test is in its own namespace; should one ever show
    # here, it goes before the folder does, and rm stays on this file system.
    local mount
    while read -r mount; do
        umount --lazy "$mount" || true
    done < <(findmnt -rn -o TARGET | grep -F "$scratch/" | sort -r)
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "--- Debian 12: the package's program unpacked, on this machine"
dpkg-deb -x "$package" "$scratch/debian-12"
mkdir "$scratch/home" "$scratch/tmp" "$scratch/debian-12-out"
contained --mount-proc -- env -i HOME="$scratch/home" TMPDIR="$scratch/tmp" "${plain_environment[@]}" \
    PATH="$scratch/debian-12/usr/bin:/usr/sbin:/usr/bin:/sbin:/bin" \
    bash "$0" --session "$scratch/debian-12-out" "$scratch/debian-12/usr/bin/kwaro" || fail "the run on Debian 12"

echo "--- Debian 13: a copy of the root"
rootfs="$scratch/debian-13"
mkdir "$rootfs"
tar -xf "$tarball" -C "$rootfs" --numeric-owner
cp "$package" "$rootfs/tmp/"
# Its mounts in a mount namespace of the stage's own: they never show on
# this machine, and go with the stage.
contained --mount -- bash "$0" --in-root "$rootfs" "$(basename "$package")" || fail "the run on Debian 13"

echo "--- the documents of Debian 12 and Debian 13"
cmp "$scratch/debian-12-out/$document" "$rootfs/tmp/kwaro-out/$document" ||
    fail "Debian 13 wrote another $document than Debian 12"
echo "$(wc -c <"$rootfs/tmp/kwaro-out/$document") bytes, the same on both"
[[ $(host_packages) == "$host_packages_before" ]] || fail "the packages installed on this machine changed"
echo "Installed package on Debian 13: passed"
