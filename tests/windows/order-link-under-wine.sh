#!/usr/bin/env bash
# `kwaro.exe LINK` under Wine, as on a Polish Windows (code page 1250), from
# the Windows build (build-windows/, or $KWARO_WINDOWS_BUILD_DIR): the window
# opens with the link's order (the worked example, as the program and the
# page write it), "Generuj zamówienie", reached by keys alone, writes the
# typical order's document in Windows-1250 byte for byte, and Notepad opens
# on it. Every process started here ends on the way out. Not part of CTest;
# needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KWARO_WINDOWS_BUILD_DIR:-$root/build-windows}"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/windows/installed-program.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus xdotool wmctrl x11-utils >&2
    KWARO_WINDOWS_BUILD_DIR="$build" "$root/scripts/build-windows.sh"
fi
x11_session_enter "$@"
qt="$("$root/scripts/build-qt-windows.sh" 2>/dev/null | tail -n 1)"
scratch="$(mktemp -d)"
trap 'xdotool keyup Alt_L Control_L Shift_L 2>/dev/null; wine_session_stop; x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
wine_session_start
# Where Windows looks for DLLs: Qt's, and the compiler's runtime.
WINEPATH=""
for folder in "$qt/bin" \
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" \
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"; do
    WINEPATH+="Z:${folder//\//\\};"
done
export WINEPATH

link="http://www.kwaro.pl/kalkulator/#k1~$price_list~15092023~~pkz2..2~pkz6.1210~ptc.0025.3.130"
mkdir "$scratch/work"
(cd "$scratch/work" && exec wine "$build/ui/kwaro.exe" --bez-sprawdzania-cennika "$link") &
x11_session_track $!
window="$(window_named "^${title}\$")" || fail "no window titled '$title'"
activate "$window" || fail "the program's window is not the active one"
xdotool mousemove --sync 0 0
# From "+", where the keyboard starts: "-", the total, "Generuj zamówienie".
keys Tab Tab Tab Return
notepad="$(window_named "^Zamowienie_KWARO.txt - Notatnik\$")" ||
    fail "Notepad did not open on the document"
written="$(find "$scratch/work" "$WINEPREFIX/drive_c/users" -name Zamowienie_KWARO.txt | head -n 1)"
[[ -n $written ]] || fail "no Zamowienie_KWARO.txt written"
cmp "$written" "$expected_document" || fail "the document of kwaro.exe LINK differs from the typical order's"
wmctrl -i -c "$notepad"
wmctrl -i -c "$window"
echo "kwaro.exe LINK: the typical order's Windows-1250 document, byte for byte"
