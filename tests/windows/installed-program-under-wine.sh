#!/usr/bin/env bash
# The program as a Windows user gets it, under Wine on a real X display
# (Xvfb, openbox) in a fresh prefix with a Polish system locale:
#   - the installer (scripts/package-windows.sh) installs silently for every
#     user (/S /AllUsers) into Program Files\KWARO, with its Start-menu
#     entry and its entry among the installed programs (maker, version, icon,
#     size), and the licence folder beside the program, whose index Notepad
#     opens;
#   - started as its Start-menu entry starts it, the program takes the
#     typical three-line order from real key presses; "Generuj zamówienie"
#     writes it into the user's Documents folder in Windows-1250, byte for
#     byte, and Notepad opens on it; closing the window deletes it and hands
#     the home page to the browser (Wine passes it to the host's xdg-open,
#     here a recording one);
#   - the check for a newer price list asks the session's stand-in for the
#     maker's site (Windows' proxy setting): with nothing published the
#     menu bar ends in "Kontakt" and "Kopiuj link"; a newer release
#     published, its last entry is "Nowy cennik 01.2999", and the keys that choose it hand the program's
#     own download page to the browser; the administrator's registry value
#     (HKLM, in either view of the registry) and the command line's switch
#     ask nothing;
#   - the zip runs unpacked: its window opens; --version and a refused
#     option answer on the console they were given; without a console the
#     refusal shows in a message box, with exit status 2;
#   - the silent uninstall leaves nothing in Program Files, no Start-menu
#     entry and no entry among the installed programs.
# KWARO_SCREENSHOTS=<folder> keeps pictures of the window at start, of the
# licence index, of the order and of Notepad. Every process started here ends on the way out.
# Not part of CTest; needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"

home_page="http://www.kwaro.pl/"
contact_page="http://www.kwaro.pl/kon.html"
settings_key='HKLM\Software\KWARO\ProgramCennikowy'

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\pl.kwaro.ProgramCennikowy'

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool wmctrl x11-utils \
        imagemagick unzip >&2
    "$root/scripts/package-windows.sh" >/dev/null
fi
x11_session_enter "$@"
dist="${KWARO_WINDOWS_DIST_DIR:-$root/dist}"
setups=("$dist"/kwaro-*-win64-setup.exe)
zips=("$dist"/kwaro-*-win64.zip)
[[ -f ${setups[0]} && -f ${zips[0]} ]] || fail "no installer or zip in $dist"

scratch="$(mktemp -d)"
trap 'xdotool keyup Alt_L Control_L Shift_L 2>/dev/null; wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
wine_session_start

# Stands in for the host's browser: each address Wine hands over arrives as
# a line in a pipe this script keeps open; reading it is the wait.
handoff_recorder_start "$scratch"
export PATH="$recorder:$PATH"

drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/KWARO"
start_menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name.lnk"
documents="$(winepath --unix "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')\\Documents" 2>/dev/null)"

echo "--- silent install for every user: ${setups[0]##*/}"
wine "${setups[0]}" /S /AllUsers
[[ -f $installed/kwaro.exe ]] || fail "no kwaro.exe in Program Files\\KWARO"
[[ -f $start_menu_entry ]] || fail "no Start-menu entry '$display_name'"
# One value of the program's entry among the installed programs.
entry_value() { registry_value "$uninstall_key" "$1"; }
[[ $(entry_value DisplayName) == "$display_name" ]] || fail "not among the installed programs by its name"
[[ $(entry_value Publisher) == KWARO ]] || fail "publisher: $(entry_value Publisher)"
[[ $(entry_value DisplayVersion) == "$program_version" ]] || fail "version: $(entry_value DisplayVersion)"
[[ $(entry_value DisplayIcon) == '"C:\Program Files\KWARO\kwaro.exe",0' ]] ||
    fail "icon: $(entry_value DisplayIcon)"
size_kib=$(($(entry_value EstimatedSize)))
((size_kib > 10000)) || fail "size: $size_kib KiB"
[[ $(entry_value QuietUninstallString) == *Odinstaluj.exe\"' /S' ]] ||
    fail "silent uninstall: $(entry_value QuietUninstallString)"
echo "installed: Program Files\\KWARO, Start menu, installed programs ($size_kib KiB)"
# The licences of what the program ships, beside it; their index opens in
# Notepad as a user opens it, Polish letters whole.
[[ -f $installed/licencje/SPIS.txt ]] || fail "no licence index licencje\\SPIS.txt beside kwaro.exe"
(cd "$scratch" && exec wine notepad "C:\\Program Files\\KWARO\\licencje\\SPIS.txt") &
notepad_started=$!
notepad="$(window_named "^SPIS.txt - Notatnik\$")" ||
    fail "Notepad did not open the licence index"
screenshot wine-licence-index
wmctrl -i -c "$notepad"
wait "$notepad_started" || fail "Notepad ended with status $?"
echo "licences: licencje\\SPIS.txt beside the program; Notepad opens it"
# The users' guide beside them, opened as a user opens it.
[[ -f $installed/instrukcja.txt ]] || fail "no users' guide instrukcja.txt beside kwaro.exe"
(cd "$scratch" && exec wine notepad "C:\\Program Files\\KWARO\\instrukcja.txt") &
notepad_started=$!
notepad="$(window_named "^instrukcja.txt - Notatnik\$")" ||
    fail "Notepad did not open the users' guide"
screenshot wine-users-guide
wmctrl -i -c "$notepad"
wait "$notepad_started" || fail "Notepad ended with status $?"
echo "users' guide: instrukcja.txt beside the program; Notepad opens it"
# What the release's bill of materials says the installer installs.
boms=("$dist"/*.cdx.json)
if [[ -f ${boms[0]} ]]; then
    status=0
    /usr/bin/python3 -B "$root/tests/release/installed_matches_bom.py" "${boms[0]}" "${setups[0]}" "$installed" ||
        status=$?
    ((status == 0 || status == 3)) || fail "the installed files are not the ones the bill of materials lists"
else
    echo "no bill of materials in $dist (scripts/release.sh writes it): the installed files not held to it"
fi

echo "--- started from the Start menu"
(cd "$scratch" && exec wine start /unix "$start_menu_entry")
window="$(window_named "^${title}\$")" ||
    fail "no window titled '$title'"
activate "$window" || fail "the program's window is not the active one"
screenshot wine-window-at-start

# The typical order by keys alone, as a user types it.
type_typical_order

notepad="$(window_named "^$document - Notatnik\$")" ||
    fail "Notepad did not open on $document"
[[ -f $documents/$document ]] || fail "no $document in the Documents folder ($documents)"
cmp "$documents/$document" "$expected_document" || fail "the document differs from the typical order in Windows-1250"
[[ ! -e $installed/$document && ! -e $scratch/$document ]] || fail "a document outside the Documents folder"
echo "document: in Documents, Windows-1250, byte for byte; Notepad shows it"
screenshot wine-notepad
# Notepad closed, and gone before the program's window is asked to take
# keys again.
notepad_gone() { ! xdotool search --onlyvisible --name . 2>/dev/null | grep -x "$notepad" >/dev/null; }
close_notepad() {
    wmctrl -i -c "$notepad"
    wait_until 30 notepad_gone || fail "Notepad did not close"
}
close_notepad

# An entry of the menu bar counted from its end, chosen by keys as a user
# does (F10, Left wraps to the last entry, once more to the one before it,
# Enter): what it handed to the browser within SECONDS, or nothing. The bar
# ends in "Kontakt" and "Kopiuj link" (which hands nothing over: it puts
# the link on the clipboard), and a new price list's entry comes after them.
# The check asked the maker's site before the order was typed; nothing was
# published, so the entry before the last is "Kontakt".
choose_entry_from_end() {
    local place="$1" seconds="$2" handoff=
    activate "$window" || fail "the program's window is not the active one"
    keys F10 $(repeat "$place" Left) Return
    read -r -t "$seconds" -u "$handoffs" handoff || true
    printf '%s' "$handoff"
}
[[ $(maker_site_requests) == "GET $notice_address" ]] || fail "the maker's site was asked for: $(maker_site_requests)"
[[ $(choose_entry_from_end 2 60) == "$contact_page" ]] ||
    fail "with nothing published the entry before 'Kopiuj link' is not 'Kontakt'"

wmctrl -i -c "$window"
read -r -t 60 -u "$handoffs" handoff || fail "nothing handed to the browser on closing"
[[ $handoff == "$home_page" ]] || fail "the browser got '$handoff', not the home page"
[[ ! -e $documents/$document ]] || fail "$document is still there after the window closed"
echo "closed: document deleted, home page handed to the browser"

echo "--- a newer price list published"
printf '{"version": "2999.1", "price_list": "01.2999", "download_page": "http://example.invalid/"}\r\n' \
    >"$scratch/kwaro-latest.json"
maker_site_publish "$scratch/kwaro-latest.json"
start_from_menu() {
    (cd "$scratch" && exec wine start /unix "$start_menu_entry")
    window="$(window_named "^${title}\$")" ||
        fail "no window titled '$title'"
    activate "$window" || fail "the program's window is not the active one"
}
start_from_menu
asked_twice() { (($(maker_site_requests | wc -l) == 2)); }
wait_until 60 asked_twice || fail "the program did not ask the maker's site: $(maker_site_requests)"
# Its answer is handled a moment after it is sent: until then the last
# entry is still "Kopiuj link", which hands nothing to the browser.
for ((tries = 0; tries < 20; tries++)); do
    handoff="$(choose_entry_from_end 1 2)"
    [[ -z $handoff ]] || break
done
[[ $handoff == "$download_page" ]] || fail "the last entry handed over '$handoff', not $download_page"
screenshot wine-new-price-list
wmctrl -i -c "$window"
read -r -t 60 -u "$handoffs" handoff || fail "nothing handed to the browser on closing"
echo "'Nowy cennik 01.2999' chosen by keys: the download page handed to the browser"

echo "--- the check turned off for every user"
# In the machine's own view of the registry, and in the 32-bit programs'
# one (WOW6432Node), where a 32-bit deployment tool's value lands.
for view in /reg:64 /reg:32; do
    wine reg add "$settings_key" /v SprawdzajNowyCennik /t REG_DWORD /d 0 /f "$view" >/dev/null 2>&1
    if [[ $view == /reg:32 ]]; then
        ! wine reg query "$settings_key" /reg:64 >/dev/null 2>&1 || fail "/reg:32 wrote the machine's own view"
        [[ $(registry_value 'HKLM\Software\WOW6432Node\KWARO\ProgramCennikowy' SprawdzajNowyCennik) == 0x0 ]] ||
            fail "/reg:32 wrote no value under WOW6432Node"
    fi
    start_from_menu
    keys Tab Tab Tab Return # "-", the total, "Generuj zamówienie": a round trip of the window's
    notepad="$(window_named "^$document - Notatnik\$")" ||
        fail "Notepad did not open on $document"
    close_notepad
    [[ $(choose_entry_from_end 2 60) == "$contact_page" ]] || fail "turned off ($view), the check still showed its entry"
    wmctrl -i -c "$window"
    read -r -t 60 -u "$handoffs" handoff || fail "nothing handed to the browser on closing"
    asked_twice || fail "turned off for every user ($view), the program asked the maker's site: $(maker_site_requests)"
    wine reg delete "$settings_key" /f "$view" >/dev/null 2>&1
    echo "SprawdzajNowyCennik=0 under $settings_key ($view): nothing asked"
done

echo "--- the zip, unpacked"
unzip -q "${zips[0]}" -d "$scratch/unpacked"
program="$(echo "$scratch"/unpacked/*/kwaro.exe)"
version="$(wine "$program" --version 2>/dev/null | tr -d '\r')"
[[ $version == "kwaro $program_version" ]] || fail "--version answered '$version'"
status=0
refusal="$(wine "$program" --kolor 2>&1 >/dev/null | tr -d '\r' | iconv -f CP1250 -t UTF-8)" || status=$?
[[ $refusal == *"nieznana opcja „--kolor”"* ]] || fail "a refused option answered '$refusal'"
# Without a console (as from Explorer), the refusal shows in a message box.
status=0
start_refused_program() {
    (cd "$scratch" && exec timeout 120 wine start /wait /unix "$program" --kodowanie=zle) 2>"$scratch/start.log" &
    started=$!
    box="$(window_named "^$display_name\$")"
}
if ! start_refused_program; then
    # Wine's start.exe now and then fails at once, before it starts
    # anything ("ShellExecuteEx nie powiodło się: Błąd wewnętrzny"): then
    # it is asked once more.
    wait "$started" || true
    grep -q ShellExecuteEx "$scratch/start.log" && start_refused_program ||
        fail "no message box titled '$display_name': $(iconv -f CP1250 -t UTF-8 "$scratch/start.log" | tr -d '\r')"
fi
xdotool windowactivate --sync "$box" key Return
wait "$started" || status=$?
((status == 2)) || fail "the refusal ended with status $status, not 2"
# Started from a console (its output handed on, as a terminal does), the
# document goes into the console's current folder.
console_folder="$scratch/console"
mkdir -p "$console_folder"
# With the check's switch, which asks the maker's site nothing though a
# newer release is published.
(cd "$console_folder" && exec wine "$program" --bez-sprawdzania-cennika >"$scratch/console.log" 2>&1) &
started=$!
window="$(window_named "^${title}\$")" ||
    fail "the unpacked program shows no window"
activate "$window" || fail "the program's window is not the active one"
keys Tab Tab Tab Return  # "-", the total, "Generuj zamówienie"
notepad="$(window_named "^$document - Notatnik\$")" ||
    fail "Notepad did not open on the console's document"
[[ -f $console_folder/$document ]] || fail "no $document in the console's folder"
[[ ! -e $documents/$document ]] || fail "started from a console, the document went to Documents"
wmctrl -i -c "$notepad"
wmctrl -i -c "$window"
read -r -t 60 -u "$handoffs" handoff || fail "the unpacked program did not close"
wait "$started" || fail "the unpacked program ended with status $?"
[[ ! -e $console_folder/$document ]] || fail "$document is still in the console's folder"
asked_twice || fail "with --bez-sprawdzania-cennika the program asked the maker's site: $(maker_site_requests)"
echo "zip: --version, the refusal on the console and in a message box (status 2), the window, the document in the console's folder, nothing asked with --bez-sprawdzania-cennika"

echo "--- silent uninstall"
wine "C:\\Program Files\\KWARO\\Odinstaluj.exe" /S
# The uninstaller runs on from a copy of itself; Wine's server ends once
# every program has.
timeout 120 wineserver --wait || fail "Wine's programs did not end"
[[ ! -e $installed ]] || fail "left in Program Files: $(find "$installed" | head -5)"
[[ ! -e $start_menu_entry ]] || fail "the Start-menu entry is still there"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "still among the installed programs"
echo "Windows installer and zip under Wine: all checks passed"
