#!/usr/bin/env bash
# The installed program as a Wayland client: builds the Debian package with
# scripts/package.sh (installed-package.sh holds it against the validators),
# installs it with apt and runs the installed `kwaro` from PATH under weston
# with the wayland platform plugin and a session bus (wayland-session.bash),
# in a folder of its own. What the compositor received and where it put the
# window come from weston's own scene graph and protocol log; controls are
# pressed through the accessibility bus; the window is closed by a click of
# the seat's pointer on the close button of its title bar, which the client
# draws on Wayland. A recording xdg-open stands first on PATH; a second run
# has no xdg-open at all. Not part of CTest: it installs a package
# system-wide. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/wayland-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"

source "$root/tests/program-facts.bash"
app_id=pl.kwaro.ProgramCennikowy

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if [[ -z ${KWARO_WAYLAND_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" weston qt6-wayland dbus python3 python3-pyatspi at-spi2-core xdotool
    "$root/scripts/package.sh"
    packages=("$root"/dist/kwaro_*.deb)
    ((${#packages[@]} == 1)) || fail "dist/ holds ${#packages[@]} packages, not one"
    echo "--- apt-get install ${packages[0]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "${packages[0]}" >/dev/null
fi

wayland_session_enter "$@"
scratch="$(mktemp -d)"
trap 'wayland_session_stop; rm -rf "$scratch"' EXIT
# --debug: weston's scene graph and its protocol log, for this script to read.
wayland_session_start 1280x1024 --debug --logger-scopes=log,proto
echo "--- kwaro on $WAYLAND_DISPLAY"

installed="$(command -v kwaro)" || fail "kwaro is not on PATH"
[[ $installed == /usr/bin/kwaro ]] || fail "kwaro found at $installed"
[[ -f /usr/share/applications/$app_id.desktop ]] || fail "no desktop entry $app_id.desktop"
time_limit="$(command -v timeout)"

handoff_recorder_start "$scratch"
bare="$scratch/bare"
mkdir -p "$bare"
ln -s "$installed" "$bare/kwaro"

# The program's windows as a screen reader finds them.
accessible() { /usr/bin/python3 "$root/tests/desktop/accessible-query.py" "$@"; }

# weston's own view of the program's top-level windows, from its scene
# graph: `scene shown TITLE` waits for the window and prints where weston
# put it, "x1 y1 x2 y2" on the output with the client's title bar; `scene
# gone TITLE` waits until weston shows it no more.
scene() {
    /usr/bin/python3 - "$@" "$app_id" <<'PY'
import re, subprocess, sys, time

query, title, app_id = sys.argv[1:4]
deadline = time.monotonic() + 30
while True:
    lines = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                           timeout=30).stdout.splitlines()
    where = None
    for i, line in enumerate(lines[:-1]):
        if "role xdg_toplevel" in line and f"top-level window {title!r} of {app_id}," in line:
            where = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", lines[i + 1])
    if query == "shown" and where:
        print(*where.groups())
        break
    if query == "gone" and not where:
        break
    if time.monotonic() > deadline:
        sys.exit(f"weston still shows {title!r}" if query == "gone" else f"weston shows no {title!r} of {app_id}")
    time.sleep(0.2)
PY
}

# Starts the program in a fresh folder of its own; sets $folder and $pid,
# and $frame to where weston put the main window.
start_kwaro() {
    local path="$1"
    folder="$(mktemp -d "$scratch/work.XXXXXX")"
    folder="$(cd "$folder" && pwd -P)"
    (cd "$folder" && exec env -u BROWSER -u DEFAULT_BROWSER -u XDG_CURRENT_DESKTOP PATH="$path" \
        QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$time_limit" 300 kwaro) &
    pid=$!
    wayland_session_track "$pid"
    accessible window "$title" || fail "no window titled '$title' shown and active"
    frame="$(scene shown "$title")" || fail "weston shows no top-level window '$title' of $app_id"
}

next_handoff() {
    local line
    read -r -t 30 -u "$handoffs" line || fail "nothing handed to xdg-open"
    printf '%s' "$line"
}

# A click of the seat's pointer on the title bar's close button. Qt draws
# the title bar itself on Wayland (Debian 12's Qt 6.4: 30 pixels high, the
# close button 18 pixels square, 8 from the right edge); weston's output is
# the Xvfb screen at the same coordinates.
# Where weston shows the window is read again first: the program sizes it
# to the screen after it is first mapped. A click the seat loses on a busy
# machine (the window still there 10 s later, where a close takes well under
# a second) is given again, as a user would, twice at most.
close_by_title_bar() {
    local x1 y1 x2 y2 status=0 click
    for click in 1 2 3; do
        frame="$(scene shown "$title")" || fail "weston shows no window '$title' to close"
        read -r x1 y1 x2 y2 <<<"$frame"
        wayland_session_click $((x2 - 17)) $((y1 + 15))
        timeout 10 tail --pid="$pid" -f /dev/null && break
        ((click < 3)) || fail "kwaro still runs after its close button was clicked three times"
        echo "(the window is still there 10 s after the click on its close button: clicking again)"
    done
    wait "$pid" || status=$?
    ((status == 0)) || fail "kwaro ended with status $status"
}

echo "--- with xdg-open"
start_kwaro "$recorder:$PATH"
log="$wayland_session_runtime/weston.log"
grep -qF "set_title(\"$title\")" "$log" || fail "weston was not given the title '$title'"
grep -qF "set_app_id(\"$app_id\")" "$log" || fail "weston was not given the application ID $app_id"
echo "title '$title', application ID $app_id, at $frame"

accessible press "Generuj zamówienie" || fail "no button 'Generuj zamówienie' to press"
handoff="$(next_handoff)"
[[ $handoff == "file://$folder/$document" ]] || fail "xdg-open got '$handoff'"
[[ -f $folder/$document ]] || fail "no $document written into $folder"

close_by_title_bar
[[ ! -e $folder/$document ]] || fail "$document is still there after the window closed"
handoff="$(next_handoff)"
[[ $handoff == "$home_page" ]] || fail "on closing xdg-open got '$handoff', not the home page"
echo "document handed over, closed from the title bar: document deleted, home page handed over"

echo "--- without xdg-open"
start_kwaro "$bare"
accessible press "Generuj zamówienie" || fail "no button 'Generuj zamówienie' to press"
message="$(accessible message Informacja)" || fail "no message box titled 'Informacja'"
echo "$message"
[[ $message == *"$folder/$document"* ]] || fail "the message does not name $folder/$document"
[[ -f $folder/$document ]] || fail "no $document written into $folder"
# The box is a window of its own, placed by weston, and may stand over the
# title bar: it goes first, by its button, as a user's would.
accessible dismiss Informacja || fail "no button in the message box"
scene gone Informacja || fail "the message box stays after its button was pressed"
close_by_title_bar
[[ ! -e $folder/$document ]] || fail "$document is still there after the window closed"
echo "Installed package on Wayland: all checks passed"
