#!/usr/bin/env bash
# Runs every window test program (CTest label "window") once more, on a real
# X display instead of offscreen: Xvfb with openbox managing the windows, the
# xcb platform plugin and a session bus, so showing, focus and activation are
# the window system's own. Each program keeps the rest of its CTest
# environment (a screen scale, say); then the narrow-screen test once more on
# a 1280 x 720 display at 150 %. Builds into build/ (or $KWARO_BUILD_DIR)
# first; needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KWARO_BUILD_DIR:-$root/build}"
source "$root/tests/desktop/x11-session.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" openbox dbus python3
    "$root/scripts/build.sh" >/dev/null
fi
x11_session_enter "$@"
trap x11_session_stop EXIT
# A full HD screen, as offices have: at a scale of 2 it still has room for
# the whole window (540 logical pixels high).
x11_session_start 1920x1080x24

# A desktop with nothing to open a document or an address with: see
# run_window_tests.py.
no_launchers="$(mktemp -d)"
trap 'x11_session_stop; rm -rf "$no_launchers"' EXIT

ctest --test-dir "$build" -L window --show-only=json-v1 >"$no_launchers/tests.json"
/usr/bin/python3 "$root/tests/desktop/run_window_tests.py" "$no_launchers/tests.json" xcb X11 "$no_launchers"

# A laptop's 1280 x 720 screen at 150 % (the test's own scale): 853 logical
# pixels across, too few for the window's 900, so its client area scrolls
# sideways there.
x11_session_stop
x11_session_start 1280x720x24
ctest --test-dir "$build" -R '^ui\.NarrowScreenTest$' --show-only=json-v1 >"$no_launchers/narrow.json"
/usr/bin/python3 "$root/tests/desktop/run_window_tests.py" "$no_launchers/narrow.json" xcb "X11 at 1280 x 720" "$no_launchers"
