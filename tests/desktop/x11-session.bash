# A private X display for the scripts in this folder, sourced by them: Xvfb
# on a free display, openbox managing it, and a session bus of its own, as a
# desktop session has. Every process started here is noted and ended by
# x11_session_stop, which the caller runs from its EXIT trap, so nothing is
# left behind when a check fails half-way. The maker's web site is a
# stand-in of the session's own (maker-site.bash), so the program's check
# for a newer price list reaches nothing beyond this machine.
#
#   x11_session_enter "$@"   # first line after the checks that need no X:
#                            # runs the script again inside dbus-run-session
#   x11_session_start [WxHxD] # Xvfb (1280x1024x24 unless given) + openbox
#                            # + the maker's site; exports DISPLAY
#   x11_session_track PID    # one more process to end on the way out
#   window_named PATTERN     # the first shown window whose name matches,
#                            # within 60 s
#   trap x11_session_stop EXIT

source "$(dirname "${BASH_SOURCE[0]}")/maker-site.bash"

x11_session_pids=()
x11_session_site=""

# dbus-run-session starts the session bus, runs the script once more under
# it, and ends the bus (and what the bus started, such as the accessibility
# bus) when the script returns.
x11_session_enter() {
    if [[ -z ${KWARO_X11_SESSION:-} ]]; then
        KWARO_X11_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
    fi
}

x11_session_track() { x11_session_pids+=("$1"); }

# Looked for again and again rather than with xdotool's own --sync: a window
# that goes while xdotool reads the window list (a console Wine opens and
# closes, say) ends xdotool with an X error, not with an answer.
window_named() {
    local deadline=$((SECONDS + 60)) found
    while ((SECONDS < deadline)); do
        found="$(xdotool search --limit 1 --onlyvisible --name "$1" 2>/dev/null | head -n 1)" || true
        if [[ -n $found ]]; then
            printf '%s\n' "$found"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

x11_session_start() {
    local display ready xvfb_out openbox_out
    x11_session_site="$(mktemp -d "${TMPDIR:-/tmp}/kwaro-site.XXXXXX")"
    maker_site_start "$x11_session_site" || return 1
    x11_session_track "$maker_site_pid"
    # -displayfd: the server picks a free display and writes its number once
    # it takes connections, so reading that line is the wait.
    exec {xvfb_out}< <(exec Xvfb -displayfd 1 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 2>/dev/null)
    x11_session_track $!
    if ! read -r -t 30 -u "$xvfb_out" display; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY
    # openbox runs its start-up command once it manages the screen; its own
    # notices come on the same output before that.
    exec {openbox_out}< <(exec openbox --sm-disable --startup "echo managing" 2>/dev/null)
    x11_session_track $!
    until [[ ${ready:-} == managing ]]; do
        if ! read -r -t 30 -u "$openbox_out" ready; then
            echo "openbox did not start" >&2
            return 1
        fi
    done
}

x11_session_stop() {
    local i pid
    for ((i = ${#x11_session_pids[@]} - 1; i >= 0; i--)); do
        pid=${x11_session_pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    x11_session_pids=()
    if [[ -n $x11_session_site ]]; then
        rm -rf "$x11_session_site"
        x11_session_site=""
    fi
}
