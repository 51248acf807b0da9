#!/usr/bin/env bash
# The program on an office laptop under Wine: a 1280 x 720 screen (Xvfb,
# openbox) with Windows' display scaling at 150 % (LogPixels 144), 853 x 480
# logical pixels, narrower than the window's design (900), in a fresh prefix
# with a Polish system locale:
#   - installed silently for the user alone and started from its Start-menu
#     entry, the window and its frame stand whole on the screen, the total
#     and "Generuj zamówienie" at its bottom included; across, the window
#     takes the screen's width, and its client area scrolls sideways;
#   - the typical three-line order typed by keys alone writes its document
#     byte for byte as at 100 %, and Notepad opens on it;
#   - the narrow-screen window test (tests/ui/NarrowScreenTest.cpp) on
#     Windows' own platform, from the Windows build: "Cena netto", "Suma" and
#     "Generuj zamówienie" reachable by the wheel, the scroll bar and Tab,
#     each in view when it has the focus.
# KWARO_SCREENSHOTS=<folder> keeps pictures of the window and of the order.
# Every process started here ends on the way out. Not part of CTest; needs
# root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"

screen_width=1280
screen_height=720
log_pixels=144 # 150 %

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool wmctrl x11-utils \
        imagemagick >&2
    "$root/scripts/package-windows.sh" >/dev/null
fi
x11_session_enter "$@"
dist="${KWARO_WINDOWS_DIST_DIR:-$root/dist}"
build="${KWARO_WINDOWS_BUILD_DIR:-$root/build-windows}"
narrow_test="$build/tests/ui/NarrowScreenTest.exe"
[[ -f $narrow_test ]] || fail "no $narrow_test: the Windows build has no window tests"
qt="$("$root/scripts/build-qt-windows.sh" 2>/dev/null | tail -n 1)"
# run-under-wine.sh keeps the launcher it builds in the cache folder; named
# here, before the Wine session gives the script a home of its own.
export KWARO_CACHE_DIR="${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}"
setups=("$dist"/kwaro-*-win64-setup.exe)
[[ -f ${setups[0]} ]] || fail "no installer in $dist"

scratch="$(mktemp -d)"
trap 'xdotool keyup Alt_L Control_L Shift_L 2>/dev/null; wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start "${screen_width}x${screen_height}x24"
wine_session_start
handoff_recorder_start "$scratch"
export PATH="$recorder:$PATH"

# Windows' display scaling, read by each program as it starts.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$log_pixels" /f >/dev/null 2>&1

wine "${setups[0]}" /S /CurrentUser || fail "the silent install for the user ended with status $?"
start_menu_entry="$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/*' -name "$display_name.lnk" | head -n 1)"
[[ -n $start_menu_entry ]] || fail "no Start-menu entry '$display_name' in the user's menu"
documents="$(winepath --unix "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')\\Documents" 2>/dev/null)"

echo "--- started from the Start menu at 150 % on ${screen_width} x ${screen_height}"
(cd "$scratch" && exec wine start /unix "$start_menu_entry")
window="$(window_named "^${title}\$")" ||
    fail "no window titled '$title'"
# Active, and holding the X input focus, before its keys (installed-program.bash).
activate "$window" || fail "the program's window is not the active one"
# The frame openbox draws around the window, in screen pixels.
frame() { xwininfo -frame -id "$window" | sed -n "s/^ *$1: *//p"; }
top=$(frame 'Absolute upper-left Y')
height=$(frame Height)
inner_height=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
echo "window: $(frame Width) x $height from y $top; client area $inner_height high"
((top >= 0 && top + height <= screen_height)) ||
    fail "the window, $height high from y $top, is not whole on a screen $screen_height high"
# Scaled at all: the client area is 150 % of a height the window may take
# (at least 420 logical pixels, i.e. 630).
((inner_height >= 630)) || fail "the window is only $inner_height high: not scaled to 150 %"
# Across, as wide as the screen leaves it (853 - 10 logical pixels), not
# the design's 1350 screen pixels.
width=$(frame Width)
left=$(frame 'Absolute upper-left X')
inner_width=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
echo "window: $width across from x $left; client area $inner_width across"
((left >= 0 && left + width <= screen_width)) ||
    fail "the window, $width across from x $left, is not whole on a screen $screen_width across"
((inner_width < 1350 && inner_width >= 1260)) ||
    fail "the window is $inner_width across: not the screen's width at 150 %"
screenshot wine-150-window-at-start
# Tab twice, from "+": the total, scrolled into view.
keys Tab Tab
screenshot wine-150-total-in-view
keys shift+Tab shift+Tab

type_typical_order wine-150-typical-order
notepad="$(window_named "^$document - Notatnik\$")" ||
    fail "Notepad did not open on $document"
cmp "$documents/$document" "$expected_document" || fail "at 150 % the document differs from the typical order"
screenshot wine-150-notepad
wmctrl -i -c "$notepad"
wmctrl -i -c "$window"
read -r -t 60 -u "$handoffs" _ || fail "the program did not close"

echo "--- ui.NarrowScreenTest on the windows platform at 150 % on ${screen_width} x ${screen_height}"
# Where Windows looks for the test's DLLs: Qt's, and the compiler's runtime.
WINEPATH="$(windows_path "$qt/bin");"
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    WINEPATH+="$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")");"
done
WINEPATH="$WINEPATH" QT_QPA_PLATFORM=windows "$root/tests/windows/run-under-wine.sh" "$narrow_test" ||
    fail "the narrow-screen window test failed at 150 % on ${screen_width} x ${screen_height}"
echo "Program at 150 % on ${screen_width} x ${screen_height} under Wine: whole on the screen, scrolling sideways, the typical order byte for byte"
