# A private Wayland desktop for the scripts in this folder, sourced by them:
# weston with its desktop shell on a socket of its own, in a runtime folder of
# its own (mode 0700, as Wayland requires), and a session bus of its own.
# weston draws its output into a window of a private Xvfb: that backend gives
# the compositor a seat, a keyboard and a pointer, as every desktop has. The
# headless backend has no seat, so no window would ever be activated, and Qt's
# text input fails on the first key without one. Wayland clients see only the
# socket: DISPLAY is unset for them. Every process started here is noted and
# ended by wayland_session_stop, which the caller runs from its EXIT trap.
#
#   wayland_session_enter "$@"    # first line after the checks that need no
#                                 # desktop: runs the script again inside
#                                 # dbus-run-session
#   wayland_session_start [WxH [weston options]]
#                                 # Xvfb + weston (1280x1024 unless given);
#                                 # exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY
#   wayland_session_track PID     # one more process to end on the way out
#   trap wayland_session_stop EXIT
#
# $wayland_session_screen is the Xvfb display weston draws into, at the
# output's own coordinates: where xdotool moves the seat's pointer
# (wayland_session_click X Y).

wayland_session_pids=()
wayland_session_runtime=
wayland_session_screen=

wayland_session_enter() {
    if [[ -z ${KWARO_WAYLAND_SESSION:-} ]]; then
        KWARO_WAYLAND_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
    fi
}

source "$(dirname "${BASH_SOURCE[0]}")/maker-site.bash"

wayland_session_track() { wayland_session_pids+=("$1"); }

# A click of the seat's pointer at X Y of the output. weston's X11 backend
# moves its pointer by how far the X pointer moved since the last motion it
# saw, from its own start at the corner, held inside the output: the first
# motion it sees moves nothing, so the two pointers stand apart until the
# X pointer has gone to the corner (seen here: a first click from the middle
# of the screen landed at 0 0, on the panel's launcher). So the X pointer
# goes to the corner first; both are there then, whatever came before.
wayland_session_click() {
    DISPLAY="$wayland_session_screen" xdotool mousemove --sync 0 0 mousemove --sync "$1" "$2" click 1
}

wayland_session_start() {
    local size="${1:-1280x1024}" display xvfb_out ready_out line
    shift || true
    wayland_session_runtime="$(mktemp -d)"
    chmod 0700 "$wayland_session_runtime"
    # The maker's site, a stand-in of the session's own (maker-site.bash).
    maker_site_start "$wayland_session_runtime/maker-site" || return 1
    wayland_session_track "$maker_site_pid"

    # -displayfd: the server picks a free display and writes its number once
    # it takes connections, so reading that line is the wait.
    exec {xvfb_out}< <(exec Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null)
    wayland_session_track $!
    if ! read -r -t 30 -u "$xvfb_out" display; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    wayland_session_screen=":$display"

    # weston's systemd-notify module sends READY=1 to $NOTIFY_SOCKET once its
    # socket takes clients and the shell is loaded; this listener turns that
    # datagram into a line, after a first line once it listens.
    exec {ready_out}< <(exec /usr/bin/python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
listener.bind(sys.argv[1])
print("listening", flush=True)
print(listener.recv(4096).decode(errors="replace"), flush=True)
' "$wayland_session_runtime/notify")
    wayland_session_track $!
    if ! read -r -t 30 -u "$ready_out" line || [[ $line != listening ]]; then
        echo "no listener for weston's readiness" >&2
        return 1
    fi
    # --idle-time=0: no screen lock while the tests think.
    DISPLAY="$wayland_session_screen" XDG_RUNTIME_DIR="$wayland_session_runtime" \
        NOTIFY_SOCKET="$wayland_session_runtime/notify" \
        weston --backend=x11-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
        --socket=kwaro-wayland --idle-time=0 --no-config --modules=systemd-notify.so \
        --log="$wayland_session_runtime/weston.log" "$@" >"$wayland_session_runtime/weston.out" 2>&1 &
    wayland_session_track $!
    if ! read -r -t 30 -u "$ready_out" line || [[ $line != READY=1* ]]; then
        echo "weston did not start:" >&2
        cat "$wayland_session_runtime/weston.out" "$wayland_session_runtime/weston.log" >&2
        return 1
    fi
    export XDG_RUNTIME_DIR="$wayland_session_runtime" WAYLAND_DISPLAY=kwaro-wayland XDG_SESSION_TYPE=wayland
    unset DISPLAY
}

wayland_session_stop() {
    local i pid
    for ((i = ${#wayland_session_pids[@]} - 1; i >= 0; i--)); do
        pid=${wayland_session_pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    wayland_session_pids=()
    if [[ -n $wayland_session_runtime ]]; then
        rm -rf "$wayland_session_runtime"
        wayland_session_runtime=
    fi
}
