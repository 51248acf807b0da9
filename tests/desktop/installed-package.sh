#!/usr/bin/env bash
# The program as a user gets it: builds the Debian package with
# scripts/package.sh, holds it and its desktop files against Debian's and
# AppStream's validators, installs it with apt and runs the installed `kwaro`
# from PATH on a real X display (Xvfb, openbox, the xcb plugin, a session bus)
# in a folder of its own, with real mouse clicks and the window manager's own
# close request. A recording xdg-open stands first on PATH; a second run has
# no xdg-open at all. The check for a newer price list asks the session's
# stand-in for the maker's site (its proxy): a newer release shows the menu
# bar's entry, which hands the download page over; the same release, none,
# the command line's switch and the administrator's setting (or a setting
# file that cannot be read) show nothing;
# a proxy found through a PAC script served slowly never holds the window;
# a name server that never answers does not hold the close. Not part of
# CTest: it installs a package system-wide. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"

source "$root/tests/program-facts.bash"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    # libproxy's PAC runner: a PAC script as the system's proxy setting.
    "$root/scripts/install-deps.sh" openbox dbus x11-utils xdotool wmctrl \
        lintian desktop-file-utils appstream man-db python3 python3-pyatspi at-spi2-core procps devscripts \
        libproxy1-plugin-webkit
    "$root/scripts/package.sh"
    packages=("$root"/dist/kwaro_*.deb)
    ((${#packages[@]} == 1)) || fail "dist/ holds ${#packages[@]} packages, not one"
    package="${packages[0]}"

    echo "--- lintian"
    # Errors and warnings fail; the informational tags are shown.
    lintian --info --fail-on error,warning "$package"
    shipped="$(mktemp -d)"
    trap 'rm -rf "$shipped"' EXIT
    dpkg-deb --extract "$package" "$shipped"
    echo "--- hardening-check"
    # Position-independent, stack-protected, relocations read-only and bound
    # at start. Fortify Source is in the flags, but at none of the program's
    # calls of memcpy and the like does the compiler know the buffer's size,
    # so no checked form is chosen, which the tool reports as missing;
    # branch protection is not among Debian 12's flags.
    hardening-check --nofortify --nocfprotection "$shipped/usr/bin/kwaro"
    echo "--- desktop-file-validate"
    report="$(desktop-file-validate "$shipped"/usr/share/applications/*.desktop 2>&1)" || fail "$report"
    [[ -z $report ]] || fail "$report"
    echo "--- appstreamcli"
    report="$(appstreamcli validate --no-net --explain "$shipped"/usr/share/metainfo/*.metainfo.xml 2>&1)" ||
        fail "$report"
    echo "$report"
    ! grep -qE '^[EW]:' <<<"$report" || fail "metadata has errors or warnings"
    appstreamcli validate-tree --no-net "$shipped" || fail "the installed tree's metadata"
    echo "--- man kwaro"
    report="$(man --warnings -E UTF-8 -l "$shipped"/usr/share/man/man1/kwaro.1.gz 2>&1 >/dev/null)" || fail "$report"
    [[ -z $report ]] || fail "manual page: $report"
    rm -rf "$shipped"
    trap - EXIT

    echo "--- apt-get install $package"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$package" >/dev/null
fi

x11_session_enter "$@"
scratch="$(mktemp -d)"
trap 'x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
echo "--- kwaro on $DISPLAY"

installed="$(command -v kwaro)" || fail "kwaro is not on PATH"
[[ $installed == /usr/bin/kwaro ]] || fail "kwaro found at $installed"
# Whatever happens, the program ends within five minutes.
time_limit="$(command -v timeout)"

handoff_recorder_start "$scratch"
bare="$scratch/bare"
mkdir -p "$bare"
ln -s "$installed" "$bare/kwaro"

# The program's windows as a screen reader finds them.
accessible() { /usr/bin/python3 "$root/tests/desktop/accessible-query.py" "$@"; }

# Starts the program in a fresh folder of its own, with PATH and any
# arguments given; sets $folder, $pid, $window. What it says on its error
# output (its debug output among it) goes to $folder.log.
start_kwaro() {
    local path="$1"
    folder="$(mktemp -d "$scratch/work.XXXXXX")"
    folder="$(cd "$folder" && pwd -P)"
    shift
    (cd "$folder" && exec env -u BROWSER -u DEFAULT_BROWSER -u XDG_CURRENT_DESKTOP PATH="$path" \
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$time_limit" 300 kwaro "$@" 2>"$folder.log") &
    pid=$!
    x11_session_track "$pid"
    window="$(window_named "^${title}\$")" ||
        fail "no window titled '$title'"
}

next_handoff() {
    local line
    read -r -t 30 -u "$handoffs" line || fail "nothing handed to xdg-open"
    printf '%s' "$line"
}

click_generate() {
    local x y
    read -r x y < <(accessible centre "Generuj zamówienie") || fail "no button 'Generuj zamówienie'"
    xdotool mousemove --sync "$x" "$y" click 1
}

close_through_window_manager() {
    wmctrl -i -c "$window"
    local status=0
    wait "$pid" || status=$?
    ((status == 0)) || fail "kwaro ended with status $status"
}

echo "--- with xdg-open"
start_kwaro "$recorder:$PATH"
[[ $(xprop -id "$window" WM_CLASS) == 'WM_CLASS(STRING) = "kwaro", "kwaro"' ]] ||
    fail "class: $(xprop -id "$window" WM_CLASS)"
[[ $(xprop -id "$window" _NET_WM_NAME) == "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]] ||
    fail "title: $(xprop -id "$window" _NET_WM_NAME)"
# The window takes its icon right after its first frame.
window_icons() { xprop -id "$window" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr '\n' ' '; }
for ((tries = 0; tries < 50; tries++)); do
    icons="$(window_icons)"
    [[ -z $icons ]] || break
    sleep 0.1
done
for size in 16 32 48; do
    [[ $icons == *"($size x $size)"* ]] || fail "no ${size}px window icon among: $icons"
done
# The menu's entry starts this program, names this window's class and an
# icon the theme has at every size.
entry=/usr/share/applications/pl.kwaro.ProgramCennikowy.desktop
[[ $(grep '^Exec=' "$entry") == Exec=kwaro ]] || fail "the desktop entry starts $(grep '^Exec=' "$entry")"
[[ $(grep '^StartupWMClass=' "$entry") == StartupWMClass=kwaro ]] || fail "the desktop entry names another class"
icon_name="$(sed -n 's/^Icon=//p' "$entry")"
for size in 16 22 24 32 48 64 128 256; do
    [[ -f /usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png ]] || fail "no ${size}px theme icon $icon_name"
done

click_generate
[[ -f $folder/$document ]] || fail "no $document written into $folder"
handoff="$(next_handoff)"
[[ $handoff == "file://$folder/$document" ]] || fail "xdg-open got '$handoff'"

close_through_window_manager
[[ ! -e $folder/$document ]] || fail "$document is still there after the window closed"
handoff="$(next_handoff)"
[[ $handoff == "$home_page" ]] || fail "on closing xdg-open got '$handoff', not the home page"
echo "window, class, icons ($icons), document and home page: as expected"

echo "--- Qt's own texts in Polish under LANG=C"
# Under a locale that would choose English, the program has Qt's Polish
# translation open (Qt maps the file it reads the texts from); the tests in
# tests/ui read the menus it gives.
LANG=C LC_ALL=C LANGUAGE= start_kwaro "$recorder:$PATH"
program_pid="$(pgrep -P "$pid" -x kwaro)" || fail "no kwaro process under $pid"
grep -q '/qtbase_pl\.qm$' "/proc/$program_pid/maps" || fail "Qt's Polish translation is not loaded under LANG=C"
close_through_window_manager
next_handoff >/dev/null
echo "Qt's Polish translation: loaded"

echo "--- the check for a newer price list"
# The program's own account of the check, in its debug output.
check_said() { grep -q "kwaro.cennik: $1" "$folder.log"; }
wait_until_said() {
    local tries
    for ((tries = 0; tries < 150; tries++)); do
        check_said "$1" && return 0
        sleep 0.2
    done
    fail "the program never said 'kwaro.cennik: $1': $(cat "$folder.log")"
}
bar_items() { accessible bar "$title" | paste -sd'|'; }
# Published: a newer release. Its entry, after "Kopiuj link", hands the
# program's own download page over, whatever the notice names.
notice="$scratch/kwaro-latest.json"
printf '{"version": "2999.1", "price_list": "01.2999", "download_page": "http://example.invalid/"}\n' >"$notice"
maker_site_publish "$notice"
start_kwaro "$recorder:$PATH"
wait_until_said "release \"2999.1\" is newer"
[[ $(bar_items) == "Opis produktów|Kontakt|Kopiuj link|Nowy cennik 01.2999" ]] || fail "the menu bar holds: $(bar_items)"
if [[ -n ${KWARO_SCREENSHOTS:-} ]]; then
    mkdir -p "$KWARO_SCREENSHOTS"
    import -window root "$KWARO_SCREENSHOTS/new-price-list.png"
fi
read -r x y < <(accessible centre "Nowy cennik 01.2999") || fail "no menu item 'Nowy cennik 01.2999'"
xdotool mousemove --sync "$x" "$y" click 1
handoff="$(next_handoff)"
[[ $handoff == "$download_page" ]] || fail "'Nowy cennik' handed over '$handoff', not $download_page"
close_through_window_manager
next_handoff >/dev/null
# Each start asked for the notice at the program's own address, through the
# system's proxy (the stand-in), and for nothing else.
asked="$(maker_site_requests)"
[[ $(sort -u <<<"$asked") == "GET $notice_address" ]] || fail "the maker's site was asked for: $asked"
echo "a newer release: 'Nowy cennik 01.2999' on the menu bar, opening $download_page"
# The same release, none at all: nothing shows.
printf '{"version": "%s", "price_list": "%s"}\n' "$program_version" "$price_list" >"$notice"
maker_site_publish "$notice"
start_kwaro "$recorder:$PATH"
wait_until_said "the newest release is \"$program_version\""
[[ $(bar_items) == "Opis produktów|Kontakt|Kopiuj link" ]] || fail "with the same release the menu bar holds: $(bar_items)"
close_through_window_manager
next_handoff >/dev/null
maker_site_withdraw
start_kwaro "$recorder:$PATH"
wait_until_said "no notice"
[[ $(bar_items) == "Opis produktów|Kontakt|Kopiuj link" ]] || fail "without a notice the menu bar holds: $(bar_items)"
close_through_window_manager
next_handoff >/dev/null
echo "the same release, or no notice: nothing shown"
# Turned off: the program asks nothing, and the rest works as ever (the
# document written and handed over is the round trip it waits for).
maker_site_publish "$scratch/kwaro-latest.json"
# SAID: what the program says of the check, if anything, before the window
# closes; the rest are its arguments.
turned_off() {
    local said="$1" before
    shift
    before="$(maker_site_requests | wc -l)"
    start_kwaro "$recorder:$PATH" "$@"
    click_generate
    [[ $(next_handoff) == "file://$folder/$document" ]] || fail "the document was not handed over"
    [[ -z $said ]] || wait_until_said "$said"
    close_through_window_manager
    next_handoff >/dev/null
    [[ $(maker_site_requests | wc -l) == "$before" ]] || fail "asked the maker's site though turned off ($*)"
    ! check_said "asking" || fail "started the check though turned off ($*)"
}
turned_off "" --bez-sprawdzania-cennika
[[ ! -e /etc/kwaro ]] || fail "/etc/kwaro is there already"
trap 'x11_session_stop; rm -rf "$scratch" /etc/kwaro' EXIT
mkdir /etc/kwaro
printf 'SprawdzajNowyCennik=0\n' >/etc/kwaro/kwaro.conf
turned_off "turned off for every user"
# A file the program may not read turns it off too. The program runs as
# root here, whom no file's permissions keep out: a folder in the file's
# place cannot be read by anyone.
rm /etc/kwaro/kwaro.conf
mkdir /etc/kwaro/kwaro.conf
turned_off 'turned off for every user of this computer: "/etc/kwaro/kwaro.conf cannot be read"'
rm -rf /etc/kwaro
echo "turned off by --bez-sprawdzania-cennika, by /etc/kwaro/kwaro.conf, and by one that cannot be read: nothing asked"
# A proxy the system finds through a PAC script (libproxy, as a PAC address
# in the desktop's proxy settings has it), the script served 3 s late: the
# window answers the accessibility bus throughout, and the check goes on
# through the proxy the script names, the stand-in for the maker's site.
pac_delay_s=3
exec {pac_server_out}< <(exec python3 -c '
import http.server, sys, time
proxy, delay = sys.argv[1], float(sys.argv[2])
class Pac(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        time.sleep(delay)
        body = ("function FindProxyForURL(url, host) { return \"PROXY %s\"; }\n" % proxy).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/x-ns-proxy-autoconfig")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        print("asked", flush=True)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pac)
print(server.server_address[1], flush=True)
server.serve_forever()
' "${http_proxy#http://}" "$pac_delay_s")
x11_session_track $!
read -r -t 30 -u "$pac_server_out" pac_port || fail "the PAC script's server did not start"
printf '{"version": "2999.1", "price_list": "01.2999"}\n' >"$notice"
maker_site_publish "$notice"
site_proxy="$http_proxy"
export http_proxy="pac+http://127.0.0.1:$pac_port/proxy.pac" https_proxy="pac+http://127.0.0.1:$pac_port/proxy.pac"
start_kwaro "$recorder:$PATH"
export http_proxy="$site_proxy" https_proxy="$site_proxy"
# From the window's first look past the script's coming: the check starts a
# second after the first frame.
longest_ms="$(accessible answers "$title" $((pac_delay_s + 3)))" || fail "the window cannot be asked"
read -r -t 10 -u "$pac_server_out" line && [[ $line == asked ]] || fail "the program did not ask for the PAC script"
((longest_ms < 500)) || fail "the window did not answer for $longest_ms ms while the proxy was looked up"
wait_until_said "release \"2999.1\" is newer"
close_through_window_manager
next_handoff >/dev/null
echo "a PAC script served ${pac_delay_s} s late: the window answered within $longest_ms ms throughout; the check went through its proxy"

# Without the proxy, a name server that takes the question and never
# answers (as behind a broken network): the window closes, and the program
# ends at once all the same.
name_server="$scratch/name-server"
mkdir -p "$name_server"
exec {name_server_out}< <(exec python3 -c '
import socket, sys
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.83.0.1", 53))
print("listening", flush=True)
while True:
    server.recvfrom(4096)
    print("asked", flush=True)
')
x11_session_track $!
read -r -t 30 -u "$name_server_out" line && [[ $line == listening ]] || fail "the silent name server did not start"
printf 'nameserver 127.83.0.1\noptions timeout:30 attempts:1\n' >"$name_server/resolv.conf"
folder="$(mktemp -d "$scratch/work.XXXXXX")"
(cd "$folder" && exec unshare --mount sh -c 'mount --bind "$1" /etc/resolv.conf && shift && exec "$@"' sh \
    "$name_server/resolv.conf" env -u http_proxy -u https_proxy PATH="$recorder:$PATH" QT_QPA_PLATFORM=xcb \
    "$time_limit" 300 kwaro 2>"$folder.log") &
pid=$!
x11_session_track "$pid"
window="$(window_named "^${title}\$")" || fail "no window titled '$title'"
read -r -t 30 -u "$name_server_out" line && [[ $line == asked ]] || fail "the program did not look the maker's host up"
wmctrl -i -c "$window"
timeout 5 tail --pid="$pid" -f /dev/null || fail "kwaro still runs 5 s after its window closed, waiting on the name server"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "kwaro ended with status $status"
[[ $(next_handoff) == "$home_page" ]] || fail "the home page was not handed over on closing"
echo "a name server that never answers: the program ends when its window closes"

echo "--- without xdg-open"
start_kwaro "$bare"
click_generate
[[ -f $folder/$document ]] || fail "no $document written into $folder"
window_named '^Informacja$' >/dev/null ||
    fail "no message box titled 'Informacja'"
message="$(accessible message Informacja)" || fail "the message box cannot be read"
echo "$message"
[[ $message == *"$folder/$document"* ]] || fail "the message does not name $folder/$document"
close_through_window_manager
[[ ! -e $folder/$document ]] || fail "$document is still there after the window closed"
echo "Installed package: all checks passed"
