# A private Windows for the scripts in this folder, sourced by them: a fresh
# Wine prefix in a folder of its own, with what a Polish Windows has and a
# new prefix lacks, so the program meets what its users' machines offer:
#   - the Polish system locale: code page 1250 (ANSI) and 852 (console);
#   - Wine's own fonts where Windows has its fonts (Tahoma for the dialogs);
#   - Notepad for .txt files, as on Windows;
#   - the session's proxy ($http_proxy, the stand-in for the maker's site)
#     as Windows' own proxy setting.
# Nothing reaches the real home folder or the desktop's menus. Every process
# Wine starts ends with wine_session_stop, which the caller runs on exit.
#
#   wine_session_start          # exports HOME, WINEPREFIX and the rest
#   wine_session_keep_up        # one Wine server until the next --kill
#   wine_session_power_cut      # every process of the prefix ended at once
#   wine_session_stop
#   windows_path UNIX_PATH      # the path as the Windows side names it

wine_session_home=""

wine_session_start() {
    wine_session_home="$(mktemp -d "${TMPDIR:-/tmp}/kwaro-wine.XXXXXX")"
    export HOME="$wine_session_home"
    export WINEPREFIX="$wine_session_home/prefix"
    export WINEARCH=win64
    # Quiet; no .NET or web engine to install; no menu entries written into
    # the host's menus for what gets installed here.
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # Both: with LANG alone a prefix has been seen on 1252.
    export LANG=pl_PL.UTF-8 LC_ALL=pl_PL.UTF-8
    wine wineboot --init >/dev/null 2>&1
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
    wine_session_use_proxy
    wineserver --wait
}

# The proxy of the session (x11-session.bash's stand-in for the maker's
# site, $http_proxy) as Windows' own setting for the user, where WinHTTP,
# and so Qt, read it: the connection settings of Internet Options, "use a
# proxy server", no automatic detection.
wine_session_use_proxy() {
    local proxy="${http_proxy:-}" settings
    proxy="${proxy#http://}"
    proxy="${proxy%/}"
    [[ -n $proxy ]] || return 0
    settings="$(python3 -c '
import struct, sys
proxy = sys.argv[1].encode()
# The version (0x46), a counter, the flags (direct | proxy), the proxy, no
# exceptions, no configuration script.
print((struct.pack("<IIII", 0x46, 0, 3, len(proxy)) + proxy + struct.pack("<II", 0, 0) + bytes(32)).hex())
' "$proxy")"
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Connections' \
        /v DefaultConnectionSettings /t REG_BINARY /d "$settings" /f >/dev/null 2>&1
}

# One Wine server from now on, as a Windows machine stays up between the
# programs started on it, until wine_session_stop, or a `wineserver --kill`
# (a power cut, say), after which the caller keeps it up again. Without it
# the prefix shuts down each time its last program ends (its services told
# to end, its server leaving) and starts again for the next one: half a
# dozen more processes to start, and the next program may meet the prefix
# still going down. A registry read right after an installer has then been
# seen to miss the version the installer had just written, while the same
# read a moment later found it. Not for a caller that waits for the server
# to end (`wineserver --wait`): a persistent one never does.
wine_session_keep_up() { wineserver --persistent; }

# Every process of the prefix ended at once, as a power cut ends them: the
# server and the processes it knows, then any it did not know yet. A
# program started in the very instant of the kill (an installer's
# uninstaller, say) was seen left behind, waiting forever for a server that
# had gone.
wine_session_power_cut() {
    local environ pid
    wineserver --kill 2>/dev/null || true
    for environ in $(grep -lszxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ); do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == /usr/lib/wine/* ]] && kill -KILL "$pid" 2>/dev/null || true
    done
}

wine_session_stop() {
    if [[ -n $wine_session_home ]]; then
        wine_session_power_cut
        rm -rf "$wine_session_home"
        wine_session_home=""
    fi
}

windows_path() { winepath --windows "$1" 2>/dev/null; }
