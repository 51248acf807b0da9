#!/usr/bin/env bash
# Runs every window test program (CTest label "window") once more as a
# Wayland client: weston with its desktop shell and a seat, the wayland
# platform plugin and a session bus (wayland-session.bash), so showing,
# activation and the window's frame are the compositor's and Qt's Wayland
# code's own. Checks of what a Wayland client cannot do or see (place its
# windows, read where they stand) skip themselves there, saying so. Then the
# narrow-screen test once more on a 1280 x 720 output at 150 %. Builds
# into build/ (or $KWARO_BUILD_DIR) first; needs root the first time, to
# install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KWARO_BUILD_DIR:-$root/build}"
source "$root/tests/desktop/wayland-session.bash"

if [[ -z ${KWARO_WAYLAND_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" weston qt6-wayland dbus python3
    "$root/scripts/build.sh" >/dev/null
fi
wayland_session_enter "$@"
no_launchers="$(mktemp -d)"
trap 'wayland_session_stop; rm -rf "$no_launchers"' EXIT
wayland_session_start 1920x1080

# A desktop with nothing to open a document or an address with: see
# run_window_tests.py.
ctest --test-dir "$build" -L window --show-only=json-v1 >"$no_launchers/tests.json"
/usr/bin/python3 "$root/tests/desktop/run_window_tests.py" "$no_launchers/tests.json" wayland Wayland "$no_launchers"

# A laptop's 1280 x 720 screen at 150 % (the test's own scale): 853 logical
# pixels across, too few for the window's 900, so its client area scrolls
# sideways there.
wayland_session_stop
wayland_session_start 1280x720
ctest --test-dir "$build" -R '^ui\.NarrowScreenTest$' --show-only=json-v1 >"$no_launchers/narrow.json"
/usr/bin/python3 "$root/tests/desktop/run_window_tests.py" "$no_launchers/narrow.json" wayland "Wayland at 1280 x 720" "$no_launchers"
