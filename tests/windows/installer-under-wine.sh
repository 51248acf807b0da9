#!/usr/bin/env bash
# The installer as offices run it, under Wine on a real X display (Xvfb,
# openbox) in a fresh prefix with a Polish system locale, with the release
# (scripts/package-windows.sh) and a trial build of the same sources raised
# to 2099.1 (KWARO_TRIAL_VERSION=2099.1 scripts/package-windows.sh):
#   - it asks for no consent it does not need: its manifest, and its
#     uninstaller's, request the highest level available, which for a user
#     without administrator rights is their own (Wine does not enforce
#     rights: the rest shows the mode by its folder, registry and menu);
#   - into a folder where the zip's program was unpacked and runs, the
#     installer is refused with exit code 3, nothing changed;
#   - for this user alone (/S /CurrentUser): the files in
#     %LOCALAPPDATA%\Programs\KWARO, the entry under HKCU with its values,
#     the Start-menu entry in the user's own menu, nothing for every user;
#     started from that entry, the program writes the typical order into
#     Documents;
#   - with a stand-in folder packed by the same installer script
#     (installer-fixture/), whose older version ships one plugin more: an
#     upgrade removes that plugin and keeps what the user put into the
#     folder; the same version again brings back a lost file; with the
#     stand-in installed for every user as well, the user's uninstaller
#     removes only the user's installation, and keeps the user's own file;
#   - in either mode (every user being an administrator's default of "/S"):
#     the newer version over the running older program is refused with
#     exit code 3, and so is the uninstall, nothing changed (the files'
#     checksums, the Start-menu entry, the entries); interactively the
#     installer offers both modes and asks for the program to be closed,
#     and cancelled it changes nothing, and so the uninstaller; once the
#     program is closed, the newer version replaces the older one (silently
#     for every user; for the user alone interactively, the program closed
#     while asked, then "Ponów próbę"): exactly the files of its zip, one
#     entry with its version; the older version over it is refused with
#     exit code 4 (interactively with a message), nothing changed; the
#     uninstall then leaves nothing.
# KWARO_SCREENSHOTS=<folder> keeps pictures of the installer's mode page and
# of its messages. Every process started here ends on the way out.
# Not part of CTest; needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"
source "$root/tests/windows/installer-windows.bash"

trial_version=2099.1
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\pl.kwaro.ProgramCennikowy'

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool wmctrl x11-utils \
        imagemagick unzip icoutils >&2
    "$root/scripts/package-windows.sh" >/dev/null
    KWARO_TRIAL_VERSION=$trial_version "$root/scripts/package-windows.sh" >/dev/null
fi
x11_session_enter "$@"
release_dist="${KWARO_WINDOWS_DIST_DIR:-$root/dist}"
trial_dist="${KWARO_TRIAL_DIST_DIR:-$root/dist-$trial_version}"
older=("$release_dist"/kwaro-*-win64-setup.exe)
older_zip=("$release_dist"/kwaro-*-win64.zip)
newer="$trial_dist/kwaro-$trial_version-win64-setup.exe"
newer_zip="$trial_dist/kwaro-$trial_version-win64.zip"
[[ -f ${older[0]} && -f ${older_zip[0]} ]] || fail "no release installer or zip in $release_dist"
[[ -f $newer && -f $newer_zip ]] || fail "no $trial_version installer or zip in $trial_dist"
older="${older[0]}" older_zip="${older_zip[0]}"
older_version="${older##*/kwaro-}"
older_version="${older_version%-win64-setup.exe}"

# What the program's manifest asks of Windows when it starts.
asks_for_the_users_own_level() {
    local manifest
    manifest="$(wrestool -x --raw --type=24 "$1")"
    [[ $manifest == *'requestedExecutionLevel level="highestAvailable"'* ]] ||
        fail "${1##*/} requests: $(grep -o 'requestedExecutionLevel[^/]*' <<<"$manifest")"
}
echo "--- no consent asked for beyond what the user has"
asks_for_the_users_own_level "$older"
asks_for_the_users_own_level "$newer"
echo "manifests: highestAvailable (no prompt for a user without administrator rights)"

scratch="$(mktemp -d)"
program=""
# The stand-in folder, 1.0 with one plugin more than 1.1.
for fixture in "1.0 ON" "1.1 OFF"; do
    read -r version retired <<<"$fixture"
    cmake -S "$root/tests/windows/installer-fixture" -B "$scratch/fixture-$version" \
        -DKWARO_VERSION="$version" -DKWARO_FIXTURE_RETIRED_PLUGIN="$retired" >/dev/null
    (cd "$scratch/fixture-$version" && cpack -G NSIS >/dev/null)
done
trap 'xdotool keyup Alt_L Control_L Shift_L 2>/dev/null; wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
wine_session_start
wine_session_keep_up
handoff_recorder_start "$scratch"
export PATH="$recorder:$PATH"

drive_c="$WINEPREFIX/drive_c"
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
local_app_data="$(windows_variable LOCALAPPDATA)"
user_menu="$(winepath --unix "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)"
common_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
documents="$(winepath --unix "$(windows_variable USERPROFILE)\\Documents" 2>/dev/null)"

# The mode's places: where its files, its Start-menu entry and its entry
# among the installed programs go, and where the other mode's go.
use_mode() {
    mode="$1"
    if [[ $mode == CurrentUser ]]; then
        folder_windows="$local_app_data\\Programs\\KWARO"
        root_key=HKCU other_root_key=HKLM
        menu_entry="$user_menu/$display_name.lnk" other_menu_entry="$common_menu/$display_name.lnk"
        other_folder="$drive_c/Program Files/KWARO"
    else
        folder_windows='C:\Program Files\KWARO'
        root_key=HKLM other_root_key=HKCU
        menu_entry="$common_menu/$display_name.lnk" other_menu_entry="$user_menu/$display_name.lnk"
        other_folder="$(winepath --unix "$local_app_data\\Programs\\KWARO" 2>/dev/null)"
    fi
    folder="$(winepath --unix "$folder_windows" 2>/dev/null)"
    folder="${folder%/}"
}
entry_value() { registry_value "$root_key\\$entry" "$1"; }

# Everything an installation or an uninstallation may change.
installation_state() {
    if [[ -d $folder ]]; then
        (cd "$folder" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
    fi
    ls -d "$menu_entry" "$other_menu_entry" "$other_folder" 2>/dev/null || true
    registry_key HKLM
    registry_key HKCU
}
# The program's entry under ROOT with its values; nothing if there is none
# (reg says so on its standard output).
registry_key() {
    local key
    if key="$(wine reg query "$1\\$entry" 2>/dev/null)"; then
        tr -d '\r' <<<"$key"
    fi
}

# Fails unless the installation is as $before recorded it; WHAT names the
# step that was to change nothing.
unchanged_since_before() {
    [[ $(installation_state) == "$before" ]] || fail "$1 changed: $(diff <(echo "$before") <(installation_state))"
}

# The setup's exit code, into $status.
run_setup() {
    status=0
    wine "$@" || status=$?
}

# The uninstaller in its folder, waited for, its exit code into $status;
# silent with "/S". "_?=" must come last and unquoted; Wine quotes an
# argument with a space ("C:\Program Files\KWARO"), and the uninstaller
# then hands over to a copy of itself and returns at once. A batch file
# passes the line as written.
uninstall_in_place() {
    printf '@"%s\\Odinstaluj.exe" %s _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' \
        "$folder_windows" "${1:-}" "$folder_windows" >"$drive_c/uninstall-in-place.bat"
    status=0
    wine cmd /c 'C:\uninstall-in-place.bat' || status=$?
    rm -f "$drive_c/uninstall-in-place.bat"
}

# The uninstaller as Windows' list of installed programs runs it: from its
# copy, so only the result tells it has finished.
nothing_left() {
    [[ ! -e $folder && ! -e $menu_entry ]] && ! wine reg query "$root_key\\$entry" >/dev/null 2>&1
}
uninstall_and_check_nothing_left() {
    wine "$folder/Odinstaluj.exe" /S
    wait_until 120 nothing_left ||
        fail "left after the uninstall: $(ls -d "$folder" "$menu_entry" 2>/dev/null) $(registry_key "$root_key")"
    [[ -z $(installation_state) ]] || fail "left after the uninstall: $(installation_state)"
}

# The program started from its Start-menu entry, as a user starts it; its
# window, and its process (Wine names it by its Windows path), to wait for.
start_program() {
    (cd "$scratch" && exec wine start /unix "$menu_entry")
    window="$(window_named "^${title}\$")" ||
        fail "no window titled '$title'"
    program="$(process_of "$folder_windows\\kwaro.exe")"
    activate "$window" || fail "the program's window is not the active one"
}
process_of() {
    local found
    found="$(ps -eo pid=,args= | while read -r pid args; do [[ $args != "$1" ]] || echo "$pid"; done)"
    [[ -n $found ]] || fail "no process of $1"
    echo "$found"
}
program_ended() { ! kill -0 "$program" 2>/dev/null; }
close_program() {
    wmctrl -i -c "$window"
    read -r -t 60 -u "$handoffs" handoff || fail "the program did not close"
    wait_until 60 program_ended || fail "the program's process did not end"
    program=""
}


echo "--- for this user alone: /S /CurrentUser"
use_mode CurrentUser
# Into a folder where the zip's program was unpacked and runs: refused.
mkdir -p "$scratch/unpacked"
unzip -q "$older_zip" -d "$scratch/unpacked"
mkdir -p "${folder%/*}"
mv "$scratch"/unpacked/kwaro-* "$folder"
# Started from here, Wine's loader is the program's own process.
(cd "$scratch" && exec wine "$folder/kwaro.exe" >/dev/null 2>&1) &
program=$!
window="$(window_named "^${title}\$")" ||
    fail "the unpacked program shows no window"
before="$(installation_state)"
run_setup "$older" /S /CurrentUser
((status == 3)) || fail "into the folder of the running unpacked program the installer ended with $status, not 3"
unchanged_since_before "the refused install"
close_program
rm -r "$folder"
echo "refused into the folder of the running unpacked program (exit code 3): nothing changed"
run_setup "$older" /S /CurrentUser
((status == 0)) || fail "/S /CurrentUser ended with $status"
unzip -Z1 "$older_zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort >"$scratch/older-files"
(cd "$folder" && find . -type f | sed 's|^\./||' | grep -vx Odinstaluj.exe | sort) >"$scratch/installed-files"
diff "$scratch/older-files" "$scratch/installed-files" >&2 ||
    fail "%LOCALAPPDATA%\\Programs\\KWARO holds other files than the zip"
[[ -f $menu_entry ]] || fail "no Start-menu entry in the user's own menu"
asks_for_the_users_own_level "$folder/Odinstaluj.exe"
[[ ! -e $other_menu_entry && ! -e $other_folder ]] || fail "installed for every user as well"
! wine reg query "HKLM\\$entry" >/dev/null 2>&1 || fail "an entry under HKLM"
# The values of an installation for every user, in this user's places.
expected_values=(
    "DisplayName=$display_name"
    "DisplayVersion=$older_version"
    "Publisher=KWARO"
    "DisplayIcon=\"$folder_windows\\kwaro.exe\",0"
    "URLInfoAbout=http://www.kwaro.pl"
    "InstallLocation=$folder_windows"
    "UninstallString=\"$folder_windows\\Odinstaluj.exe\""
    "QuietUninstallString=\"$folder_windows\\Odinstaluj.exe\" /S"
    "NoModify=0x1"
    "NoRepair=0x1"
)
for expected in "${expected_values[@]}"; do
    name="${expected%%=*}"
    [[ $(entry_value "$name") == "${expected#*=}" ]] || fail "HKCU $name: '$(entry_value "$name")', not '${expected#*=}'"
done
size_kib=$(($(entry_value EstimatedSize)))
((size_kib > 10000)) || fail "size: $size_kib KiB"
echo "installed: $folder_windows, HKCU ($size_kib KiB), the user's Start menu"

start_program
type_typical_order wine-current-user-typical-order
notepad="$(window_named "^$document - Notatnik\$")" ||
    fail "Notepad did not open on $document"
cmp "$documents/$document" "$expected_document" || fail "the document differs from the typical order in Windows-1250"
[[ ! -e $folder/$document ]] || fail "a document in the program's folder"
wmctrl -i -c "$notepad"
close_program
echo "started from the user's Start menu: the typical order written into Documents"
uninstall_and_check_nothing_left
echo "uninstalled: no files, no entry, no Start-menu entry"

echo "--- a stand-in folder: upgrade, repair, one user's uninstall beside everyone's installation"
run_setup "$scratch/fixture-1.0/kwaro-1.0-win64-setup.exe" /S /CurrentUser
((status == 0)) || fail "the stand-in 1.0 ended with $status"
[[ -f $folder/plugins/styles/qwindowsvistastyle.dll ]] || fail "the stand-in 1.0 lacks its second plugin"
echo "Notatki użytkownika" >"$folder/notatki.txt"
run_setup "$scratch/fixture-1.1/kwaro-1.1-win64-setup.exe" /S /CurrentUser
((status == 0)) || fail "the stand-in 1.1 ended with $status"
[[ $(entry_value DisplayVersion) == 1.1 ]] || fail "after the upgrade the entry says $(entry_value DisplayVersion)"
[[ ! -e $folder/plugins/styles ]] || fail "the plugin 1.1 no longer ships is still there: $(find "$folder/plugins/styles")"
[[ -f $folder/notatki.txt && -f $folder/plugins/platforms/qwindows.dll ]] ||
    fail "after the upgrade: $(cd "$folder" && find . -type f)"
echo "upgraded: the retired plugin gone, the user's file kept"

# The same version again repairs: a lost file comes back.
rm "$folder/plugins/platforms/qwindows.dll"
run_setup "$scratch/fixture-1.1/kwaro-1.1-win64-setup.exe" /S /CurrentUser
((status == 0)) || fail "the stand-in 1.1 again ended with $status"
[[ -f $folder/plugins/platforms/qwindows.dll && -f $folder/notatki.txt ]] || fail "1.1 again did not repair 1.1"
[[ $(entry_value DisplayVersion) == 1.1 ]] || fail "after the repair the entry says $(entry_value DisplayVersion)"
echo "the same version again: repaired"

# Installed for everyone as well, the user's own installation's uninstaller
# removes only its own: the other's files, entry and menu entry stay.
run_setup "$scratch/fixture-1.0/kwaro-1.0-win64-setup.exe" /S /AllUsers
((status == 0)) || fail "the stand-in 1.0 for every user ended with $status"
[[ -f $other_folder/kwaro.exe && -f $other_menu_entry && -n $(registry_key HKLM) ]] ||
    fail "the stand-in 1.0 is not installed for every user"
everyone_before="$(cd "$other_folder" && find . -type f | sort | xargs sha256sum; ls "$other_menu_entry"; registry_key HKLM)"
wine "$folder/Odinstaluj.exe" /S
uninstalled() { [[ ! -e $folder/kwaro.exe && ! -e $menu_entry ]] && [[ -z $(registry_key HKCU) ]]; }
wait_until 120 uninstalled || fail "the stand-in 1.1 was not uninstalled"
[[ $(cd "$folder" && find . | sort | xargs) == ". ./notatki.txt" ]] ||
    fail "after the uninstall the folder holds: $(cd "$folder" && find .)"
rm -r "$folder"
[[ $(cd "$other_folder" && find . -type f | sort | xargs sha256sum; ls "$other_menu_entry"; registry_key HKLM) == "$everyone_before" ]] ||
    fail "the user's uninstall touched the installation for every user"
echo "uninstalled for the user alone: the user's file kept, the installation for every user untouched"
use_mode AllUsers
wine "$folder/Odinstaluj.exe" /S
wait_until 120 nothing_left || fail "the stand-in 1.0 for every user was not uninstalled"
use_mode CurrentUser

for mode in AllUsers CurrentUser; do
    use_mode "$mode"
    if [[ $mode == AllUsers ]]; then
        mode_arguments=(/S)
    else
        mode_arguments=(/S /CurrentUser)
    fi
    echo "--- $older_version, then $trial_version: ${mode_arguments[*]}"
    run_setup "$older" "${mode_arguments[@]}"
    ((status == 0)) || fail "the release's install ended with $status"
    [[ -f $folder/kwaro.exe && $(entry_value DisplayVersion) == "$older_version" ]] ||
        fail "$older_version is not in $folder_windows"

    start_program
    before="$(installation_state)"
    run_setup "$newer" "${mode_arguments[@]}"
    ((status == 3)) || fail "over the running program the installer ended with $status, not 3"
    unchanged_since_before "the refused install"
    uninstall_in_place /S
    ((status == 3)) || fail "with the program running the uninstaller ended with $status, not 3"
    unchanged_since_before "the refused uninstall"
    echo "refused while the program runs, silently (exit code 3): nothing changed"

    if [[ $mode == AllUsers ]]; then
        # Interactively: the mode page (every user offered first), the
        # folder, then the request to close the program, cancelled.
        install_interactively "$newer" installer-mode-page
        box="$(message_box_of "$installer" "$installer_caption")"
        screenshot installer-program-running
        xdotool windowactivate --sync "$box" key Escape
        status=0
        wait "$setup" || status=$?
        ((status == 3)) || fail "cancelled over the running program, the installer ended with $status, not 3"
        unchanged_since_before "the cancelled install"
        (uninstall_in_place && exit "$status") &
        uninstall=$!
        box="$(message_box_of 0 "Deinstalator $display_name")"
        screenshot uninstaller-program-running
        xdotool windowactivate --sync "$box" key Escape
        status=0
        wait "$uninstall" || status=$?
        ((status == 3)) || fail "cancelled with the program running, the uninstaller ended with $status, not 3"
        unchanged_since_before "the cancelled uninstall"
        echo "interactively: asked to close the program by the installer and the uninstaller; cancelled (exit code 3), nothing changed"
        close_program
        run_setup "$newer" "${mode_arguments[@]}"
        ((status == 0)) || fail "the upgrade ended with $status"
    else
        # Interactively, as a user upgrades: the installed version's mode
        # offered, the request to close the program, the program closed,
        # "Ponów próbę", and the finish page.
        install_interactively "$newer" installer-mode-page-installed-for-the-user
        box="$(message_box_of "$installer" "$installer_caption")"
        close_program
        xdotool windowactivate --sync "$box" key Return
        wait_until 120 finish_page "$installer" || fail "the installer did not reach its finish page"
        screenshot installer-finished
        xdotool windowactivate --sync "$installer" key Return
        status=0
        wait "$setup" || status=$?
        ((status == 0)) || fail "the interactive upgrade ended with $status"
        echo "interactively: asked to close the program; closed, tried again, upgraded"
    fi
    unzip -Z1 "$newer_zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort >"$scratch/newer-files"
    (cd "$folder" && find . -type f | sed 's|^\./||' | grep -vx Odinstaluj.exe | sort) >"$scratch/installed-files"
    diff "$scratch/newer-files" "$scratch/installed-files" >&2 || fail "after the upgrade, other files than $trial_version's"
    rm -rf "$scratch/newer"
    unzip -q "$newer_zip" -d "$scratch/newer"
    diff -r -x Odinstaluj.exe "$scratch/newer"/kwaro-* "$folder" >&2 || fail "after the upgrade, files unlike $trial_version's"
    [[ $(entry_value DisplayVersion) == "$trial_version" ]] || fail "after the upgrade the entry says $(entry_value DisplayVersion)"
    ! wine reg query "$other_root_key\\$entry" >/dev/null 2>&1 || fail "a second entry, under $other_root_key"
    [[ -f $menu_entry && ! -e $other_menu_entry ]] || fail "the Start-menu entry is not where the mode puts it"
    echo "upgraded: exactly $trial_version's files, one entry with $trial_version"

    before="$(installation_state)"
    run_setup "$older" "${mode_arguments[@]}"
    ((status == 4)) || fail "$older_version over $trial_version ended with $status, not 4"
    unchanged_since_before "the refused downgrade"
    if [[ $mode == AllUsers ]]; then
        install_interactively "$older"
        box="$(message_box_of "$installer" "$display_name")"
        screenshot installer-newer-installed
        xdotool windowactivate --sync "$box" key Return
        status=0
        wait "$setup" || status=$?
        ((status == 4)) || fail "interactively $older_version over $trial_version ended with $status, not 4"
        unchanged_since_before "the refused downgrade"
    fi
    echo "$older_version over $trial_version refused (exit code 4): nothing changed"

    uninstall_and_check_nothing_left
    echo "uninstalled: nothing left"
done
echo "Windows installer for one user and for every user, upgrade and refusals under Wine: all checks passed"
