#!/usr/bin/env bash
# A screen reader's view of the order window, over the desktop's real
# accessibility bus: a private X display with openbox and a session bus
# (tests/desktop/x11-session.bash), the accessibility bus launcher, and the
# built program with the xcb platform, run in a temporary folder. Composes a
# three-line order with the keyboard and reads the window's tree as a screen
# reader does (read_accessible_tree.py): fails where a shown control that
# takes the focus has no name, or signs only, or where an error is not an
# alert with its text. Every process it starts ends with it, also on failure.
# Needs root the first time, to install packages.
#
#   tests/accessibility/check-accessible-tree.sh [path/to/kwaro]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" openbox dbus at-spi2-core python3 python3-pyatspi xdotool
    kwaro="$(realpath -m "${1:-${KWARO_BUILD_DIR:-$root/build}/ui/kwaro}")"
    [[ -x $kwaro ]] || "$root/scripts/build.sh" >/dev/null
    set -- "$kwaro"
fi
x11_session_enter "$@"
kwaro="$1"
work="$(mktemp -d)"
trap 'x11_session_stop; rm -rf "$work"' EXIT
x11_session_start

/usr/libexec/at-spi-bus-launcher --launch-immediately &
x11_session_track $!
# The order document, should anything write it, lands in the temporary folder.
cd "$work"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 300 "$kwaro" >"$work/kwaro.log" 2>&1 &
x11_session_track $!

if ! timeout 120 /usr/bin/python3 "$here/read_accessible_tree.py"; then
    echo "--- the program's output" >&2
    cat "$work/kwaro.log" >&2
    exit 1
fi
