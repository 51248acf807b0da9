#!/usr/bin/env bash
# The installer and the uninstaller change only what they made, and say so
# when they cannot finish: under Wine on a real X display (Xvfb, openbox) in
# a fresh prefix with a Polish system locale, with the release
# (scripts/package-windows.sh) and a trial build of the same sources raised
# to 2099.1, installed for every user:
#   - a user's own files (at the top of the folder, in licencje\, in
#     plugins\platforms\, in a folder of the user's) through an upgrade, a
#     repair and a removal: all kept, the program's files exactly its zip's;
#   - a first installation into a folder holding plugins\obce.dll: kept,
#     through the removal too; into a folder holding a kwaro.exe of
#     someone else's: refused with exit code 9, nothing changed;
#   - an administrator's copy of the old program as KWARO.stary and an
#     unpacked zip as KWARO.nowy beside the folder: untouched through an
#     upgrade, a repair and a removal;
#   - an upgrade given the folder by its short name: the new version whole,
#     the entry naming the folder's long name;
#   - a user's file held open (its move back refused), and a file of the
#     release held open (its uninstaller refusing): exit code 10, the new
#     version whole; run again once the file is free, all in place;
#   - the new uninstaller's rename refused by the system: exit code 7,
#     the release untouched;
#   - the release's installer after an upgrade to 2099.1 cut before the
#     entry turned: it finishes the upgrade first, then refuses with 4;
#   - two at once: a second interactive installer asks, and cancelled ends
#     with 8; a silent one waits for the interactive one and then
#     installs; two silent ones at once leave one whole version;
#   - the upgrade under strace: every unpacked file and the uninstaller are
#     flushed (fsync) before the uninstaller's rename, and that before the
#     swap, whose renames are flushed with their folder.
# KWARO_SCREENSHOTS=<folder> keeps pictures of the messages. Every process
# started here ends on the way out. Not part of CTest; needs root the first
# time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"
source "$root/tests/windows/installer-windows.bash"
source "$root/tests/windows/installer-states.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool imagemagick unzip strace gcc \
        g++-mingw-w64-x86-64-posix >&2
    installer_states_make_packages
fi
x11_session_enter "$@"

scratch="$(mktemp -d)"
holder_input=""
trap 'release_the_file; xdotool keyup Alt_L Control_L Shift_L 2>/dev/null; wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
wine_session_start
wine_session_keep_up
installer_states_read_packages

# A Windows program that names short paths and holds files open, and Wine's
# server refusing one rename.
x86_64-w64-mingw32-gcc-posix -std=c11 -municode -O2 -Wall -Wextra -static \
    -o "$scratch/file-holder.exe" "$root/tests/windows/file-holder.c"
cc -shared -fPIC -O2 -o "$scratch/refused-rename.so" "$root/tests/windows/refused-rename.c" -ldl

# The user's own files, each with its own text, and as files_of lists them.
user_files=(notatki.txt licencje/umowa.txt plugins/platforms/moje.txt moje/plik.txt)
put_user_files() {
    local file
    for file in "${user_files[@]}"; do
        mkdir -p "$(dirname "$folder/$file")"
        printf 'Plik użytkownika %s\r\n' "$file" >"$folder/$file"
    done
    (cd "$folder" && printf './%s\0' "${user_files[@]}" | xargs -0 sha256sum) >"$scratch/user-files"
}
# The folder holds VERSION whole, the user's files beside it and nothing
# else; nothing beside the folder; the entry says VERSION. WHEN: after what.
holds_with_user_files() {
    local version="$1" when="$2"
    whole_version "$folder" "$scratch/user-files"
    [[ $whole == "$version" ]] ||
        fail "$when: not $version whole with the user's files: $(diff <(sort -k 2 "$scratch/files-$version" \
            "$scratch/user-files") <(files_of "$folder"))"
    nothing_beside "$when"
    [[ $(entry_version) == "$version" ]] || fail "$when: the entry says '$(entry_version)'"
}
nothing_beside() {
    [[ -z $(ls -d "$folder"?* 2>/dev/null) ]] || fail "$1: left beside the folder: $(ls -d "$folder"?*)"
}
install_release() {
    run_setup "$older" /S /AllUsers
    ((status == 0)) || fail "the release's installation ended with $status"
}
upgrade() {
    run_setup "$newer" /S /AllUsers "$@"
    ((status == 0)) || fail "the upgrade ended with $status"
}
# The folder's state as a whole: every name in and beside it, and what
# each file holds.
folder_state() { (cd "${folder%/*}" && find KWARO* | sort && find KWARO* -type f -print0 | sort -z | xargs -0 -r sha256sum); }

# A file held open by another Windows program, which Windows then will
# neither move nor delete; released by release_the_file.
hold_the_file() {
    local held="$scratch/held"
    : >"$held"
    exec {holder_input}> >(exec wine "$scratch/file-holder.exe" hold "$1" >"$held" 2>&1)
    holding() { grep -q '^held' "$held"; }
    wait_until 60 holding || fail "the file $1 could not be held open: $(cat "$held")"
}
release_the_file() {
    if [[ -n $holder_input ]]; then
        exec {holder_input}>&-
        holder_input=""
    fi
}

echo "--- the user's files through an upgrade, a repair and a removal"
install_release
put_user_files
upgrade
holds_with_user_files "$trial_version" "the upgrade"
upgrade
holds_with_user_files "$trial_version" "the repair"
uninstall_from "$folder"
[[ $(files_of "$folder") == "$(sort -k 2 "$scratch/user-files")" ]] ||
    fail "after the removal the folder holds: $(files_of "$folder")"
echo "kept through the upgrade, the repair and the removal: ${user_files[*]}"
rm -r "$folder"

echo "--- a first installation into a folder of other files"
mkdir -p "$folder/plugins"
printf 'obca biblioteka\r\n' >"$folder/plugins/obce.dll"
(cd "$folder" && sha256sum ./plugins/obce.dll) >"$scratch/user-files"
upgrade
holds_with_user_files "$trial_version" "the first installation beside plugins\\obce.dll"
uninstall_from "$folder"
[[ $(files_of "$folder") == "$(cat "$scratch/user-files")" ]] || fail "after the removal: $(files_of "$folder")"
rm -r "$folder"
mkdir -p "$folder"
printf 'inny program\r\n' >"$folder/kwaro.exe"
before="$(folder_state)"
run_setup "$newer" /S /AllUsers
((status == exit_folder_taken)) || fail "over someone else's kwaro.exe the installer ended with $status"
[[ $(folder_state) == "$before" && -z $(entry_version) ]] || fail "the refused installation changed: $(folder_state)"
rm -r "$folder"
echo "plugins\\obce.dll kept, through the removal too; someone else's kwaro.exe: refused ($exit_folder_taken)"

echo "--- an administrator's KWARO.stary and an unpacked KWARO.nowy beside the folder"
install_release
cp -a "$folder" "$folder.stary"
cp -a "$scratch/zip-$trial_version"/kwaro-* "$folder.nowy"
theirs() { (cd "${folder%/*}" && find KWARO.stary KWARO.nowy | sort && find KWARO.stary KWARO.nowy -type f -print0 | sort -z | xargs -0 sha256sum); }
their_files="$(theirs)"
: >"$scratch/user-files"
for setup in "$newer" "$newer"; do
    run_setup "$setup" /S /AllUsers
    ((status == 0)) || fail "beside their folders the installer ended with $status"
    whole_version
    [[ $whole == "$trial_version" && $(entry_version) == "$trial_version" ]] || fail "beside their folders: not $trial_version"
    [[ $(theirs) == "$their_files" ]] || fail "their folders changed: $(diff <(echo "$their_files") <(theirs))"
done
uninstall_from "$folder"
[[ $(theirs) == "$their_files" ]] || fail "the removal changed their folders"
rm -rf "$folder" "$folder.stary" "$folder.nowy"
echo "KWARO.stary and KWARO.nowy untouched through an upgrade, a repair and a removal"

echo "--- the folder by its short name"
short="$(wine "$scratch/file-holder.exe" short 'C:\Program Files' | tr -d '\r')"
[[ -n $short && $short != 'C:\Program Files' ]] || fail "no short name for C:\\Program Files: '$short'"
install_release
: >"$scratch/user-files"
upgrade "/D=$short\\KWARO"
holds_with_user_files "$trial_version" "the upgrade into $short\\KWARO"
[[ $(registry_value "$entry" InstallLocation) == "$folder_windows" ]] ||
    fail "the entry names $(registry_value "$entry" InstallLocation)"
uninstall_from "$folder"
wait_until 30 nothing_left || fail "left after the removal: $(ls -d "$folder"*)"
echo "$short\\KWARO: $trial_version whole in $folder_windows"

echo "--- a file held open"
# HELD, a file in the folder: the upgrade is refused a step after the swap
# (exit code 10), the new version whole in the folder; the installer run
# again once the file is free puts all in place.
held_during_upgrade() {
    local held="$1" what="$2"
    install_release
    put_user_files
    hold_the_file "$folder_windows\\$held"
    run_setup "$newer" /S /AllUsers
    release_the_file
    ((status == exit_unfinished)) || fail "$what: the upgrade ended with $status, not $exit_unfinished"
    # The user's files but the held one are back (none, when the release's
    # uninstaller refused: they wait with its files).
    whole_version "$folder" <(grep -v " ./${held//\\//}\$" "$scratch/user-files" || true)
    if [[ -z $whole ]]; then
        whole_version
    fi
    [[ $whole == "$trial_version" && $(entry_version) == "$trial_version" ]] ||
        fail "$what: not $trial_version whole: $(files_of "$folder")"
    [[ -f $folder.stary/$work_mark ]] || fail "$what: nothing waits beside the folder"
    upgrade
    holds_with_user_files "$trial_version" "$what, then the installer again"
    uninstall_from "$folder"
    rm -r "$folder"
    echo "$what: exit code $exit_unfinished, $trial_version whole; run again, all in place"
}
held_during_upgrade 'licencje\umowa.txt' "the user's file held open"
held_during_upgrade 'plugins\styles\qwindowsvistastyle.dll' "the release's file held open (its uninstaller refuses)"

echo "--- the new uninstaller's name refused"
install_release
before="$(folder_state)"
wineserver --kill
LD_PRELOAD="$scratch/refused-rename.so" KWARO_REFUSED_RENAME=/Odinstaluj.exe.nowy wineserver --persistent 2>/dev/null
run_setup "$newer" /S /AllUsers
wineserver --kill
wine_session_keep_up
((status == exit_not_written)) || fail "with the uninstaller's rename refused the upgrade ended with $status"
[[ $(folder_state) == "$before" && $(entry_version) == "$older_version" ]] ||
    fail "the refused upgrade changed: $(diff <(echo "$before") <(folder_state))"
uninstall_from "$folder"
echo "refused (exit code $exit_not_written): the release untouched"

echo "--- the release's installer after an upgrade cut before its entry turned"
# As the upgrade left it: the release moved aside, 2099.1 whole beside it,
# the entry still the release's.
upgrade
cp -a "$folder" "$scratch/trial-folder"
uninstall_from "$folder"
install_release
work_folder "$folder"
mv "$folder" "$folder.stary"
mv "$scratch/trial-folder" "$folder.nowy"
work_folder "$folder.nowy"
run_setup "$older" /S /AllUsers
((status == exit_newer_installed)) || fail "the release over the cut upgrade ended with $status, not $exit_newer_installed"
: >"$scratch/user-files"
holds_with_user_files "$trial_version" "the release's installer after the cut upgrade"
uninstall_from "$folder"
echo "the upgrade finished, then the release refused ($exit_newer_installed)"

echo "--- two at once"
install_release
before="$(folder_state)"
install_first_page() {
    (exec wine "$newer") &
    setup=$!
    installer="$(installer_window)"
}
install_first_page
# A second installer, interactively: it asks, and cancelled it ends.
(exec wine "$newer") &
second=$!
box="$(message_box_of "$installer" "$installer_caption")"
screenshot installer-another-running
xdotool windowactivate --sync "$box" key Escape
status=0
wait "$second" || status=$?
((status == exit_another_running)) || fail "the second installer, cancelled, ended with $status"
[[ $(folder_state) == "$before" ]] || fail "the second installer changed the folder"
# A silent one waits for the first, and installs once it is gone.
(exec wine "$newer" /S /AllUsers) &
silent=$!
# Time to go wrong: longer than a whole upgrade takes.
sleep 10
kill -0 "$silent" 2>/dev/null || fail "the silent installer did not wait for the first"
[[ $(folder_state) == "$before" ]] || fail "the waiting installer changed the folder"
xdotool windowactivate --sync "$installer" key Escape
box="$(message_box_of "$installer" "$installer_caption")"
xdotool windowactivate --sync "$box" key Return
wait "$setup" || true
status=0
wait "$silent" || status=$?
((status == 0)) || fail "the silent installer after the first ended with $status"
: >"$scratch/user-files"
holds_with_user_files "$trial_version" "the silent installer after the first"
# Two silent ones, at once.
(exec wine "$older" /S /AllUsers) &
first=$!
run_setup "$newer" /S /AllUsers
second_status=$status
status=0
wait "$first" || status=$?
((second_status == 0)) || fail "of two at once, $trial_version's ended with $second_status"
# The release's, refused over 2099.1 when it came second.
((status == 0 || status == exit_newer_installed)) || fail "of two at once, the release's ended with $status"
holds_with_user_files "$trial_version" "two installers at once"
uninstall_from "$folder"
echo "a second installer asks, cancelled ends ($exit_another_running); a silent one waits; two at once leave $trial_version whole"

echo "--- the upgrade's writes reach the disk before its swap"
install_release
wineserver --kill
# Wine's server, which makes the renames, started by the installer itself,
# so that strace follows it too.
strace -f -qq -y -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$scratch/strace" \
    wine "$newer" /S /AllUsers
python3 - "$scratch/strace" "$scratch/files-$trial_version" "$folder" <<'EOF'
import re, sys
log, listed, folder = sys.argv[1:]
lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
unpacked = folder + ".nowy"
# Wine's server names a file by its drive's link, the kernel by its folder.
lines = [line.replace("/dosdevices/c:/", "/drive_c/") for line in lines]
def index(pattern, what):
    found = [i for i, line in enumerate(lines) if re.search(pattern, line)]
    if not found:
        sys.exit(f"FAILED: no {what} in the trace")
    return found
def flushed(path):
    return index(r"\b(fsync|fdatasync)\(\d+<" + re.escape(path) + r">\) = 0", f"flush of {path}")
swap_in = index(r'rename\w*\(.*"' + re.escape(unpacked) + r'", .*"' + re.escape(folder) + r'"\) = 0', "swap")[0]
uninstaller_named = index(r'rename\w*\(.*"' + re.escape(unpacked) + r'/Odinstaluj\.exe\.nowy", .*\) = 0',
                          "rename of the uninstaller")[0]
files = [line.split("  ./", 1)[1] for line in open(listed)]
files = [name.rstrip("\n") for name in files] + ["Odinstaluj.exe.nowy"]
for name in files:
    first = flushed(unpacked + "/" + name)[0]
    if first > uninstaller_named:
        sys.exit(f"FAILED: {name} flushed after the uninstaller was named")
if uninstaller_named > swap_in:
    sys.exit("FAILED: the uninstaller named after the swap")
after = [i for i in flushed(folder.rsplit("/", 1)[0]) if i > swap_in]
if not after:
    sys.exit("FAILED: the swap's folder not flushed after it")
print(f"{len(files)} files flushed, then the uninstaller named (line {uninstaller_named}), "
      f"then the swap (line {swap_in}), its folder flushed (line {after[0]})")
EOF
wine_session_keep_up
: >"$scratch/user-files"
holds_with_user_files "$trial_version" "the traced upgrade"
uninstall_from "$folder"
echo "The installer and the uninstaller change only what they made, under Wine: all checks passed"
