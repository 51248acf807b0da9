#!/usr/bin/env bash
# A screen reader's view of the order window, over the desktop's real
# accessibility bus: starts its own X server (Xvfb, display chosen with
# -displayfd), a window manager (openbox), a session bus (dbus-run-session)
# with the accessibility bus launcher, and the built program with the xcb
# platform; composes a three-line order with the keyboard and reads the
# window's tree (read_accessible_tree.py). Fails where a shown control that
# takes the focus has no name, or signs only. Every process it starts ends
# with it, also on failure; the program runs in a temporary folder.
#
#   tests/accessibility/check-accessible-tree.sh [path/to/kwaro]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

if [[ "${1:-}" == "--in-session" ]]; then
    # Inside dbus-run-session: the bus launcher, the window manager and the
    # program, ended by the trap whatever the reader's outcome.
    kwaro="$2"
    logs="$3"
    started=()
    stop_started() {
        for ((i = ${#started[@]} - 1; i >= 0; i--)); do
            kill "${started[i]}" 2>/dev/null || true
            wait "${started[i]}" 2>/dev/null || true
        done
    }
    trap stop_started EXIT
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    started+=($!)
    openbox --sm-disable >"$logs/openbox.log" 2>&1 &
    started+=($!)
    # The window manager is ready once it names the current desktop.
    for _ in $(seq 100); do
        xdotool get_desktop >/dev/null 2>&1 && break
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$kwaro" >"$logs/kwaro.log" 2>&1 &
    started+=($!)
    /usr/bin/python3 "$here/read_accessible_tree.py"
    exit
fi

"$root/scripts/install-deps.sh" at-spi2-core python3-pyatspi openbox dbus-x11 xdotool
kwaro="$(realpath -m "${1:-${KWARO_BUILD_DIR:-$root/build}/ui/kwaro}")"
if [[ ! -x "$kwaro" ]]; then
    "$root/scripts/build.sh"
fi

work="$(mktemp -d)"
xvfb=""
stop_all() {
    if [[ -n "$xvfb" ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_all EXIT

# Xvfb writes the number of the display it found free to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The order document, should anything write it, lands in the temporary folder.
mkdir -p "$work/run"
cd "$work/run"
if ! timeout 120 dbus-run-session -- "$here/check-accessible-tree.sh" --in-session "$kwaro" "$work" \
    2>"$work/session.log"; then
    for log in "$work"/*.log; do
        echo "--- $(basename "$log")" >&2
        cat "$log" >&2
    done
    exit 1
fi
