#!/usr/bin/env bash
# Installations cut short and installations that cannot be written, under
# Wine on a real X display (Xvfb, openbox) in a fresh prefix with a Polish
# system locale, with the release (scripts/package-windows.sh) and a trial
# build of the same sources raised to 2099.1, installed for every user:
#   - a silent upgrade from the release to 2099.1, timed once whole, is
#     ended by wine_session_power_cut (every process of the prefix at once,
#     as a power cut or a crash ends them) at ten points spread over that
#     time.
#     After each, the folder holds one whole version, the release's or
#     2099.1's, file for file as its zip has them, with its uninstaller; the
#     Start-menu entry names that folder's program, which answers --version
#     with that version, and the entry among the installed programs names
#     the same. The installer run again completes the upgrade and leaves
#     nothing beside the folder; the uninstall then leaves nothing at all;
#   - the swap's own instant (between its two renames, where no version is
#     in the folder), made by hand: the installer run again finishes it;
#     a stop that falls into it is checked to be just that, and taken
#     again a little later;
#   - an uninstall ended the same way half-way, run again, leaves nothing;
#   - a swap the system refuses, at its first rename (the folder made
#     immutable) or its second (refused by Wine's server, preloaded with
#     refused-rename.c): exit code 6, the release and its entry as they
#     were;
#   - onto a small drive (a size-limited tmpfs mapped as drive E:): a fresh
#     installation the drive has no room for, and an upgrade with room for
#     one version but not for two, end with exit code 7, changing nothing
#     (no file on the drive, or the release untouched; no entry);
#   - onto a drive with room but too few files (a tmpfs with few inodes),
#     the unpacking fails half-way: exit code 7 and nothing changed, a fresh
#     installation and an upgrade alike; interactively the installer says
#     what failed, in Polish.
# KWARO_SCREENSHOTS=<folder> keeps pictures of the messages. Every process
# and mount started here ends on the way out. Not part of CTest; needs root
# (for the mounts, and the first time to install packages).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"
source "$root/tests/windows/installer-windows.bash"
source "$root/tests/windows/installer-states.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool imagemagick unzip binutils gcc >&2
    installer_states_make_packages
fi
x11_session_enter "$@"

scratch="$(mktemp -d)"
mounts=()
unmount_all() {
    local m
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
}
# The program's folder made immutable for a refused swap: undone first.
trap 'chattr -i "${folder:-/nonexistent}" 2>/dev/null || true; wine_session_stop; unmount_all; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
wine_session_start
wine_session_keep_up
installer_states_read_packages
# What the installed program needs on a drive, in KiB and in files and
# folders (its uninstaller beside them).
installed_kib="$(du -sk "$scratch/zip-$trial_version"/kwaro-* | cut -f1)"
installed_inodes="$(find "$scratch/zip-$trial_version"/kwaro-* | wc -l)"
# Wine's server refusing one rename, as a system may.
cc -shared -fPIC -O2 -o "$scratch/refused-rename.so" "$root/tests/windows/refused-rename.c" -ldl

# The one instant of an upgrade without the program in its folder: between
# the two renames of the swap, the release moved aside whole, 2099.1 whole
# beside it, not yet renamed into place.
inside_the_swap() {
    [[ ! -e $folder ]] || return 1
    whole_version "$folder.stary" <(work_mark_line "$folder.stary")
    [[ $whole == "$older_version" ]] || return 1
    whole_version "$folder.nowy" <(work_mark_line "$folder.nowy")
    [[ $whole == "$trial_version" ]]
}
# The mark of FOLDER as files_of lists it.
work_mark_line() { (cd "$1" && sha256sum "./$work_mark"); }

# One whole version, which the Start-menu entry starts and the entry among
# the installed programs names; WHEN says after what. With "stopped", the
# installer's mark may be in the folder too: a stop just before the swap's
# first rename leaves the installed version marked, one just after its
# second the new version still marked; the next run of the installer, or
# the uninstaller, deletes it.
one_whole_version() {
    local when="$1" target answer
    if [[ ${2:-} == stopped && -f $folder/$work_mark ]]; then
        whole_version "$folder" <(work_mark_line "$folder")
    else
        whole_version
    fi
    [[ -n $whole ]] || fail "$when: no whole version in the folder: $(ls -R "$folder" 2>&1 | head -n 20)"
    [[ -f $menu_entry ]] || fail "$when: no Start-menu entry"
    # A shortcut holds its target's path as plain text.
    target="$(strings "$menu_entry" | grep -m 1 -x '[A-Z]:\\.*\.exe' || true)"
    [[ $target == "$folder_windows\\kwaro.exe" ]] || fail "$when: the Start-menu entry names '$target'"
    answer="$(wine "$target" --version 2>/dev/null | tr -d '\r')"
    [[ $answer == "kwaro $whole" ]] || fail "$when: the program answers '$answer', its files are $whole's"
    [[ $(entry_version) == "$whole" ]] || fail "$when: the entry says '$(entry_version)', the files are $whole's"
}

install_release() {
    run_setup "$older" /S /AllUsers
    ((status == 0)) || fail "the release's installation ended with $status"
    whole_version
    [[ $whole == "$older_version" ]] || fail "the release is not installed whole"
}

# The installer run again after a stop completes the upgrade, leaving
# nothing beside the folder; then the uninstall leaves nothing at all.
installer_again_completes() {
    run_setup "$newer" /S /AllUsers
    ((status == 0)) || fail "after $1, the installer again ended with $status"
    one_whole_version "the installer again after $1"
    [[ $whole == "$trial_version" ]] || fail "the installer again after $1 left $whole"
    [[ $(ls -d "$folder"?* 2>/dev/null || true) == "" ]] || fail "left beside the folder after $1: $(ls -d "$folder"?*)"
    uninstall_from "$folder"
}

echo "--- a swap stopped between its renames, run again"
# Made by hand, as the instant has it: the release moved aside, 2099.1
# whole beside it (an installed copy of its folder), the entry turned.
run_setup "$newer" /S /AllUsers
((status == 0)) || fail "2099.1's installation ended with $status"
cp -a "$folder" "$scratch/trial-folder"
uninstall_from "$folder"
install_release
work_folder "$folder"
mv "$folder" "$folder.stary"
mv "$scratch/trial-folder" "$folder.nowy"
work_folder "$folder.nowy"
wine reg add "$entry" /v DisplayVersion /d "$trial_version" /f >/dev/null 2>&1
inside_the_swap || fail "the swap's instant not made"
installer_again_completes "the swap stopped between its renames"
echo "the installer again finished the swap"

echo "--- a silent upgrade, ended at ten points"
install_release
begun=$(date +%s%3N)
run_setup "$newer" /S /AllUsers
((status == 0)) || fail "the upgrade ended with $status"
upgrade_ms=$(($(date +%s%3N) - begun))
one_whole_version "the whole upgrade"
[[ $whole == "$trial_version" ]] || fail "the whole upgrade left $whole"
uninstall_from "$folder"
echo "the whole upgrade takes $upgrade_ms ms"

outcomes=()
# Ends the upgrade STOP_MS into it, then checks what is left, and that the
# installer run again completes it. Fails (1) when the stop fell into the
# swap's own instant (checked to be just that), a few hundred microseconds
# wide, where no Start-menu entry can start a program.
stop_upgrade_at() {
    local stop_ms="$1"
    install_release
    (exec wine "$newer" /S /AllUsers >/dev/null 2>&1) &
    setup=$!
    # The stop is the point of the test: a moment within the upgrade, not a
    # wait for something to happen.
    sleep "$((stop_ms / 1000)).$(printf '%03d' $((stop_ms % 1000)))"
    wine_session_power_cut
    wait "$setup" 2>/dev/null || true
    # The machine up again after its power cut.
    wine_session_keep_up
    if inside_the_swap; then
        outcomes+=("$stop_ms ms: inside the swap, both versions whole beside the folder")
        installer_again_completes "the stop at $stop_ms ms"
        return 1
    fi
    one_whole_version "stopped at $stop_ms ms" stopped
    outcomes+=("$stop_ms ms: $whole")
    installer_again_completes "the stop at $stop_ms ms"
}
for point in 1 2 3 4 5 6 7 8 9 10; do
    stop_ms=$((upgrade_ms * point / 11))
    # Inside the swap, the point is taken again a little later, so that each
    # of the ten checks a program started from the Start-menu entry.
    stop_upgrade_at "$stop_ms" || stop_upgrade_at "$((stop_ms + 20))" ||
        fail "stopped twice inside the swap, at $stop_ms and $((stop_ms + 20)) ms"
done
printf 'stopped at %s\n' "${outcomes[@]}"
[[ ${outcomes[*]} == *": $older_version"* && ${outcomes[*]} == *": $trial_version"* ]] ||
    echo "(every stop left the same version: the points did not fall on both sides of the swap)"

echo "--- an uninstall ended half-way, then run again"
install_release
# Stopped within what the whole upgrade took, the uninstall is cut short
# or done; either way, its uninstaller run again from its folder
# leaves nothing.
(exec wine "$folder/Odinstaluj.exe" /S >/dev/null 2>&1) &
sleep "$((upgrade_ms / 4000)).$(printf '%03d' $((upgrade_ms / 4 % 1000)))"
wine_session_power_cut
wait $! 2>/dev/null || true
wine_session_keep_up
if [[ -f $folder/Odinstaluj.exe ]]; then
    uninstall_from "$folder"
fi
nothing_left || fail "left after the uninstall run again: $(ls -d "$folder"* "$menu_entry"* 2>/dev/null) $(entry_version)"
echo "the uninstall run again: nothing left"

echo "--- a swap the system refuses"
# After the upgrade that SETUP made fail at one of the swap's renames, with
# the system refusing it: the installer said so and ended with 6, the
# release and its entry as they were, nothing beside the folder.
swap_refused() {
    local what="$1"
    ((status == exit_old_version_stayed)) || fail "$what: ended with $status, not $exit_old_version_stayed"
    whole_version
    [[ $whole == "$older_version" ]] || fail "$what: no whole release left"
    [[ $(entry_version) == "$older_version" ]] || fail "$what: the entry says $(entry_version)"
    [[ $(ls -d "$folder"?* 2>/dev/null || true) == "" ]] || fail "$what: left beside the folder: $(ls -d "$folder"?*)"
    uninstall_from "$folder"
    echo "$what: exit code $exit_old_version_stayed, the release and its entry untouched"
}
# The first rename: the program's folder may not be moved aside (as when a
# file in it is held open by another program).
install_release
chattr +i "$folder"
run_setup "$newer" /S /AllUsers
chattr -i "$folder"
swap_refused "the folder not moved aside"
# The second, with the entry turned already: the new version may not be
# moved in (the system refuses its folder's rename, as a scanner holding
# it would).
install_release
wineserver --kill
LD_PRELOAD="$scratch/refused-rename.so" KWARO_REFUSED_RENAME=/KWARO.nowy wineserver --persistent 2>/dev/null
run_setup "$newer" /S /AllUsers
wineserver --kill
wine_session_keep_up
swap_refused "the new version not moved in"

# A tmpfs of SIZE (KiB) and INODES as drive E:, empty.
small_drive() {
    local mount="$scratch/drive-e"
    if ((${#mounts[@]})); then
        umount "$mount"
        mounts=()
    fi
    mkdir -p "$mount"
    mount -t tmpfs -o "size=$1k,nr_inodes=$2,mode=0755" kwaro-small-drive "$mount"
    mounts=("$mount")
    ln -sfn "$mount" "$WINEPREFIX/dosdevices/e:"
    drive="$mount"
}
drive_state() { (cd "$drive" && find . -print0 | sort -z | xargs -0 -r ls -ld --time-style=+ 2>/dev/null; files_of .); }
refused_unwritten() {
    local what="$1" before="$2"
    ((status == exit_not_written)) || fail "$what ended with $status, not $exit_not_written"
    [[ $(drive_state) == "$before" ]] || fail "$what changed the drive: $(diff <(echo "$before") <(drive_state))"
}
small_folder='E:\KWARO'

# The new version onto the drive as it is: refused with nothing written,
# the drive as before (WHAT says what was tried).
fresh_installation_refused() {
    local before
    before="$(drive_state)"
    run_setup "$newer" /S /AllUsers "/D=$small_folder"
    refused_unwritten "$1" "$before"
    [[ -z $(entry_version) && ! -e $menu_entry ]] || fail "$1: an entry for it"
    echo "$1: exit code $exit_not_written, nothing written"
}
# The release onto the drive, then the new version over it: refused, the
# release untouched. Leaves $before, the drive with the release.
upgrade_refused() {
    run_setup "$older" /S /AllUsers "/D=$small_folder"
    ((status == 0)) || fail "the release onto the drive for '$1' ended with $status"
    before="$(drive_state)"
    run_setup "$newer" /S /AllUsers "/D=$small_folder"
    refused_unwritten "$1" "$before"
    [[ $(entry_version) == "$older_version" ]] || fail "$1: the entry says $(entry_version)"
    echo "$1: exit code $exit_not_written, the release untouched"
}

echo "--- onto a drive too small"
small_drive $((installed_kib / 2)) 10000
fresh_installation_refused "a fresh installation with no room"
# Room for the release, not for a second version beside it.
small_drive $((installed_kib * 3 / 2)) 10000
upgrade_refused "an upgrade with room for one version only"
uninstall_from "$drive/KWARO"

echo "--- onto a drive with too few files"
small_drive $((installed_kib * 4)) $((installed_inodes / 2))
fresh_installation_refused "a fresh installation failing half-way"
small_drive $((installed_kib * 4)) $((installed_inodes * 3 / 2))
upgrade_refused "an upgrade failing half-way"

# Interactively: the installer names the file it could not write and
# offers "Ponów próbę" or "Anuluj"; cancelled, it stops, and closed, it says
# what failed, and that nothing changed.
install_interactively "$newer"
box="$(message_box_of "$installer" "$installer_caption")"
screenshot installer-file-not-written
xdotool windowactivate --sync "$box" key Escape
# Stopped, the installer says "Instalacja przerwana" and waits for its
# "Anuluj"; then it says what failed. On a busy machine a key can come
# before the window that should take it is ready: the file's box, still
# there, is given its Escape again, and the installer's page its own until
# the message comes, every 2 s at most, so that no Escape meets the message
# itself.
escaped_at=-2
cancelled_and_told() {
    local still
    [[ -n $(xdotool search --onlyvisible --name "^$display_name\$" 2>/dev/null) ]] && return 0
    ((SECONDS - escaped_at >= 2)) || return 1
    still="$(xdotool search --onlyvisible --name "^$installer_caption\$" 2>/dev/null | grep -vx "$installer" | head -n 1)" ||
        true
    timeout 10 xdotool windowactivate --sync "${still:-$installer}" key Escape 2>/dev/null || true
    escaped_at=$SECONDS
    false
}
shown_windows() {
    xdotool search --onlyvisible --name . 2>/dev/null | while read -r shown; do
        xdotool getwindowname "$shown" 2>/dev/null
    done | sort -u | paste -sd'|'
}
wait_until 120 cancelled_and_told ||
    fail "the stopped installer did not say what failed; the windows shown: $(shown_windows)"
box="$(message_box_of "$installer" "$display_name")"
screenshot installer-not-written
xdotool windowactivate --sync "$box" key Return
status=0
wait "$setup" || status=$?
refused_unwritten "the interactive upgrade failing half-way" "$before"
echo "interactively: the file named, then what failed and that nothing changed; exit code $exit_not_written"
uninstall_from "$drive/KWARO"
echo "Installations cut short or not written under Wine: all checks passed"
