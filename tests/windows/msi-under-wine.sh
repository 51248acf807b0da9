#!/usr/bin/env bash
# The MSI package as offices deploy it, under Wine on a real X display
# (Xvfb, openbox) in a fresh prefix with a Polish system locale, driven by
# msiexec without a question (/qn) as Group Policy, Intune and the
# administrators' tools drive it, every exit code checked:
#   - its tables hold what a Group Policy deployment reads (msiinfo): the
#     product and upgrade codes, Polish (1045, code page 1250), for the
#     machine (ALLUSERS=1), the upgrade rows;
#   - installed: exactly the zip's files in Program Files\KWARO, one entry
#     among the installed programs with its name, maker, version, icon and
#     address, one Start-menu entry; started from that entry, the program
#     writes the typical order into Documents, byte for byte;
#   - while the program runs, an upgrade and a removal end with 1603 and
#     the package's Polish message, nothing changed;
#   - the newer build (KWARO_TRIAL_VERSION=2099.1) upgrades it: exactly its
#     files, one entry with its version; the older package over it is
#     refused (1603, the message), nothing changed; the same package again
#     repairs a deleted file;
#   - SPRAWDZAJNOWYCENNIK=0 writes the value that turns the check off, kept
#     through an upgrade that does not name it, removed with the program;
#   - one program per computer: the NSIS installer refuses to install over
#     the package (exit code 11), and the package over the NSIS installer's
#     installation, for every user or for this one (1603), each naming what
#     to remove first, nothing changed;
#   - msiexec /x leaves no file, no entry, no Start-menu entry.
# Wine's msi puts a machine's Start-menu entry into the user's own menu
# (its ProgramMenuFolder ignores ALLUSERS, a FIXME of Wine's); Windows puts
# it into the common one, so the test looks for it where ProgramMenuFolder
# leads. KWARO_SCREENSHOTS=<folder> keeps a picture of the window started
# from the entry. Every process started here ends on the way out.
# Not part of CTest; needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"

trial_version=2099.1
uninstall='Software\Microsoft\Windows\CurrentVersion\Uninstall'
entry="HKLM\\$uninstall\\pl.kwaro.ProgramCennikowy"
settings_key='HKLM\Software\KWARO\ProgramCennikowy'
exit_installed_by_msi=11  # the NSIS installer's (pkg/windows/NSIS.template.in)

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool wmctrl x11-utils \
        imagemagick unzip msitools >&2
    [[ -f $(echo "$root"/dist/kwaro-*-win64.msi) ]] || "$root/scripts/package-windows.sh" >/dev/null
    [[ -f $root/dist-$trial_version/kwaro-$trial_version-win64.msi ]] ||
        KWARO_TRIAL_VERSION=$trial_version "$root/scripts/package-windows.sh" >/dev/null
fi
x11_session_enter "$@"
release_dist="${KWARO_WINDOWS_DIST_DIR:-$root/dist}"
trial_dist="${KWARO_TRIAL_DIST_DIR:-$root/dist-$trial_version}"
older=("$release_dist"/kwaro-*-win64.msi)
[[ -f ${older[0]} ]] || fail "no MSI package in $release_dist"
older="${older[0]}"
older_version="${older##*/kwaro-}"
older_version="${older_version%-win64.msi}"
newer="$trial_dist/kwaro-$trial_version-win64.msi"
[[ -f $newer ]] || fail "no $trial_version MSI package in $trial_dist"
setup="${older%.msi}-setup.exe"

echo "--- the tables a Group Policy deployment reads"
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
for package in "$older" "$newer"; do
    [[ $(property "$package" ProductLanguage) == 1045 && $(property "$package" ALLUSERS) == 1 ]] ||
        fail "${package##*/}: ProductLanguage $(property "$package" ProductLanguage), ALLUSERS $(property "$package" ALLUSERS)"
    [[ $(property "$package" ProductCode) =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "${package##*/}: no product code"
    msiinfo export "$package" _ForceCodepage | grep '^1250' >/dev/null || fail "${package##*/}: its code page is not 1250"
    msiinfo suminfo "$package" | grep -x 'Template: x64;1045' >/dev/null || fail "${package##*/}: $(msiinfo suminfo "$package" | grep Template)"
done
[[ $(property "$older" UpgradeCode) == "$(property "$newer" UpgradeCode)" ]] || fail "the two versions' upgrade codes differ"
[[ $(property "$older" ProductCode) != "$(property "$newer" ProductCode)" ]] || fail "the two versions share a product code"
product_code="$(property "$older" ProductCode)"
upgrade_rows="$(msiinfo export "$newer" Upgrade | tr -d '\r' | tail -n +4 | cut -f2,3,7 | sort)"
[[ $upgrade_rows == "$(printf '\t99.1.0\tWIX_UPGRADE_DETECTED\n99.1.0\t\tWIX_DOWNGRADE_DETECTED')" ]] ||
    fail "the upgrade rows of $trial_version: $upgrade_rows"
echo "ProductCode $product_code, UpgradeCode $(property "$older" UpgradeCode), 1045/1250, ALLUSERS=1, Upgrade: older replaced, newer detected"

scratch="$(mktemp -d)"
trap 'xdotool keyup Alt_L Control_L Shift_L 2>/dev/null; wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
wine_session_start
wine_session_keep_up
handoff_recorder_start "$scratch"
export PATH="$recorder:$PATH"

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/KWARO"
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
menu_entry="$(winepath --unix "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)/$display_name.lnk"
common_menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name.lnk"
documents="$(winepath --unix "$(windows_variable USERPROFILE)\\Documents" 2>/dev/null)"

# Each version's files as its zip holds them: "checksum  ./path" lines.
files_of() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }
for version in "$older_version" "$trial_version"; do
    zip="$release_dist/kwaro-$version-win64.zip"
    [[ $version == "$older_version" ]] || zip="$trial_dist/kwaro-$version-win64.zip"
    mkdir -p "$scratch/zip-$version"
    unzip -q "$zip" -d "$scratch/zip-$version"
    files_of "$scratch/zip-$version"/kwaro-* >"$scratch/files-$version"
done

# The entries among the installed programs that a user sees (Windows
# Installer's own, hidden as a system component, aside), as "ROOT key".
visible_entries() {
    local hive
    for hive in HKLM HKCU; do
        wine reg query "$hive\\$uninstall" /s 2>/dev/null | tr -d '\r' | awk -v hive="$hive" '
            /^HKEY_/ { if (key != "" && named && !hidden) print hive, key; key = $0; named = 0; hidden = 0; next }
            $1 == "DisplayName" { named = 1 }
            $1 == "SystemComponent" && $3 == "0x1" { hidden = 1 }
            END { if (key != "" && named && !hidden) print hive, key }'
    done
}
entry_value() { registry_value "$entry" "$1"; }
# Everything a run of msiexec may change.
installation_state() {
    [[ ! -d $folder ]] || files_of "$folder"
    ls -d "$menu_entry" "$common_menu_entry" 2>/dev/null || true
    wine reg query "HKLM\\$uninstall" /s 2>/dev/null | tr -d '\r' || true
    wine reg query "HKCU\\$uninstall" /s 2>/dev/null | tr -d '\r' || true
    wine reg query "$settings_key" 2>/dev/null | tr -d '\r' || true
}
unchanged_since_before() {
    [[ $(installation_state) == "$before" ]] || fail "$1 changed: $(diff <(echo "$before") <(installation_state) | head -20)"
}
# msiexec without a question, its log in $scratch/msiexec.log (UTF-8) and
# its exit code into $status. Windows gives the whole code (1603); a Linux
# process's status keeps its low byte (67), so that is put back: no code of
# msiexec's ends in the same byte as another that it gives here.
msiexec_quietly() {
    status=0
    rm -f "$drive_c/msiexec.log"
    wine msiexec "$@" /qn /l*v 'C:\msiexec.log' || status=$?
    ((status != 1603 % 256)) || status=1603
    iconv -f CP1250 -t UTF-8 "$drive_c/msiexec.log" >"$scratch/msiexec.log" 2>/dev/null || true
}
install() { msiexec_quietly /i "$(windows_path "$1")" "${@:2}"; }
said() { grep -qF "$1" "$scratch/msiexec.log" || fail "msiexec's log does not say '$1'"; }
# A refusal by the package's launch conditions, as a user meets it: without
# /qn msiexec shows its message in a box (Wine's title, "Install Failed";
# quiet, Wine logs no word of it), kept as PICTURE, and ends with 1603
# once it is closed. The box's text is read off the picture by eye; here
# the package is held to carry the message, Polish letters and all.
refused_before_anything() {
    local package="$1" picture="$2" message="$3" box
    msiinfo export "$package" LaunchCondition | grep -F "$message" >/dev/null ||
        fail "${package##*/} carries no message '$message'"
    status=0
    wine msiexec /i "$(windows_path "$package")" &
    local started=$!
    box="$(window_named '^Install Failed$')" || fail "no message of msiexec's for ${package##*/}"
    screenshot "$picture"
    xdotool windowactivate --sync "$box" key Return
    wait "$started" || status=$?
    ((status != 1603 % 256)) || status=1603
    ((status == 1603)) || fail "refused by a message, msiexec ended with $status, not 1603"
    unchanged_since_before "${package##*/} refused by a message"
}
# The installed version whole: exactly its zip's files, one entry with its
# version, one Start-menu entry.
holds_whole() {
    [[ $(files_of "$folder") == "$(cat "$scratch/files-$1")" ]] ||
        fail "Program Files\\KWARO is not $1 exactly: $(diff <(files_of "$folder") "$scratch/files-$1" | head)"
    [[ $(visible_entries) == "HKLM HKEY_LOCAL_MACHINE\\$uninstall\\pl.kwaro.ProgramCennikowy" ]] ||
        fail "the entries among the installed programs: $(visible_entries)"
    local version
    version="$(entry_value DisplayVersion)"
    [[ $version == "$1" ]] || fail "the entry's version: '$version' (now '$(entry_value DisplayVersion)'): $(wine reg query "$entry" 2>&1 | tr -d '\r')"
    [[ -f $menu_entry && ! -e $common_menu_entry ]] || fail "no single Start-menu entry"
}

echo "--- installed"
install "$older"
((status == 0)) || fail "msiexec /i ended with $status"
holds_whole "$older_version"
[[ $(entry_value DisplayName) == "$display_name" && $(entry_value Publisher) == KWARO &&
   $(entry_value URLInfoAbout) == http://www.kwaro.pl &&
   $(entry_value DisplayIcon) == '"C:\Program Files\KWARO\kwaro.exe",0' &&
   $(entry_value InstallLocation) == 'C:\Program Files\KWARO\' &&
   $(entry_value PakietMSI) == "$product_code" &&
   $(entry_value UninstallString) == "MsiExec.exe /X$product_code" ]] ||
    fail "the entry: $(wine reg query "$entry" | tr -d '\r')"
((($(entry_value EstimatedSize)) > 10000)) || fail "size: $(entry_value EstimatedSize)"
echo "exactly the zip's files, one entry ($display_name, KWARO, $older_version, its icon), the Start-menu entry"

echo "--- started from the Start-menu entry"
(cd "$scratch" && exec wine start /unix "$menu_entry")
window="$(window_named "^${title}\$")" || fail "no window titled '$title'"
activate "$window" || fail "the program's window is not the active one"
screenshot msi-window-from-start-menu
type_typical_order msi-typical-order
notepad="$(window_named "^$document - Notatnik\$")" || fail "Notepad did not open on $document"
cmp "$documents/$document" "$expected_document" || fail "the document differs from the typical order in Windows-1250"
wmctrl -i -c "$notepad"
notepad_gone() { ! xdotool search --onlyvisible --name . 2>/dev/null | grep -x "$notepad" >/dev/null; }
wait_until 30 notepad_gone || fail "Notepad did not close"
echo "the typical order in Documents, Windows-1250, byte for byte"

echo "--- while the program runs: refused, nothing changed"
before="$(installation_state)"
install "$newer"
((status == 1603)) || fail "the upgrade over the running program ended with $status, not 1603"
said "$display_name jest uruchomiony. Zamknij go"
unchanged_since_before "the upgrade over the running program"
msiexec_quietly /x "$product_code"
((status == 1603)) || fail "the removal of the running program ended with $status, not 1603"
unchanged_since_before "the removal of the running program"
activate "$window" || fail "the program's window is gone"
wmctrl -i -c "$window"
read -r -t 60 -u "$handoffs" handoff || fail "the program did not close"
echo "upgrade and removal: 1603, the message in the log, nothing changed; the program went on"

echo "--- the newer build upgrades it"
install "$newer"
((status == 0)) || fail "the upgrade to $trial_version ended with $status"
holds_whole "$trial_version"
echo "exactly the files of $trial_version, one entry, its version"
before="$(installation_state)"
install "$older"
((status == 1603)) || fail "$older_version over $trial_version ended with $status, not 1603"
unchanged_since_before "$older_version over $trial_version"
refused_before_anything "$older" msi-newer-installed "jest zainstalowana nowsza wersja programu"
echo "$older_version over it: refused, quietly and with its message (1603), nothing changed"
rm "$folder/Qt6Gui.dll"
install "$newer"
((status == 0)) || fail "the repair ended with $status"
holds_whole "$trial_version"
echo "the same package again: Qt6Gui.dll, deleted, is back"
msiexec_quietly /x "$(windows_path "$newer")"
((status == 0)) || fail "msiexec /x ended with $status"

echo "--- the check for a newer price list turned off for the machine"
install "$older" SPRAWDZAJNOWYCENNIK=0
((status == 0)) || fail "msiexec /i SPRAWDZAJNOWYCENNIK=0 ended with $status"
[[ $(registry_value "$settings_key" SprawdzajNowyCennik) == 0x0 ]] || fail "no SprawdzajNowyCennik=0 under $settings_key"
install "$newer"
((status == 0)) || fail "the upgrade ended with $status"
[[ $(registry_value "$settings_key" SprawdzajNowyCennik) == 0x0 ]] || fail "the upgrade turned the check back on"
echo "SprawdzajNowyCennik=0 written, and kept by the upgrade"

echo "--- removed"
msiexec_quietly /x "$(windows_path "$newer")"
((status == 0)) || fail "msiexec /x ended with $status"
[[ ! -e $folder && ! -e $menu_entry && ! -e $common_menu_entry && -z $(visible_entries) ]] ||
    fail "left: $(ls -d "$folder" "$menu_entry" 2>/dev/null) $(visible_entries)"
! wine reg query "$settings_key" >/dev/null 2>&1 || fail "the setting is still there"
echo "no file, no entry, no Start-menu entry, no setting left"

echo "--- one program per computer"
install "$older"
((status == 0)) || fail "msiexec /i ended with $status"
before="$(installation_state)"
for mode in /AllUsers /CurrentUser; do
    status=0
    wine "$setup" /S "$mode" || status=$?
    ((status == exit_installed_by_msi)) || fail "the NSIS installer ($mode) over the package ended with $status"
    unchanged_since_before "the NSIS installer ($mode) over the package"
done
# Started by a user, it says so in a box of the program's name.
status=0
wine "$setup" &
started=$!
box="$(window_named "^$display_name\$")" || fail "no message of the NSIS installer's over the package"
screenshot setup-over-msi
xdotool windowactivate --sync "$box" key Return
wait "$started" || status=$?
((status == exit_installed_by_msi)) || fail "the NSIS installer over the package, asked, ended with $status"
unchanged_since_before "the NSIS installer over the package, asked"
msiexec_quietly /x "$product_code"
((status == 0)) || fail "msiexec /x ended with $status"
echo "the NSIS installer over the package, silently and with its message: exit code $exit_installed_by_msi, nothing changed"
for mode in /AllUsers /CurrentUser; do
    wine "$setup" /S "$mode" || fail "the NSIS installer ($mode) ended with $?"
    before="$(installation_state)"
    install "$older"
    ((status == 1603)) || fail "the package over the NSIS installer's installation ($mode) ended with $status"
    unchanged_since_before "the package over the NSIS installer's installation ($mode)"
    refused_before_anything "$older" "msi-over-setup-${mode:1}" "instalatorem programu"
    hive=HKLM
    [[ $mode == /AllUsers ]] || hive=HKCU
    installed_in="$(registry_value "$hive\\$uninstall\\pl.kwaro.ProgramCennikowy" InstallLocation)"
    wine "$installed_in\\Odinstaluj.exe" /S "_?=$installed_in" || fail "the NSIS uninstaller ended with $?"
done
echo "the package over the NSIS installer's installation, for every user and for this one: 1603, the message, nothing changed"
echo "MSI package under Wine: all checks passed"
