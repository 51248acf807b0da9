#!/usr/bin/env bash
# Every test program of the Windows build, run under Wine as on a Polish
# Windows (code page 1250): the core, the document in both encodings with the
# typical order byte for byte, the window tests with the offscreen platform.
# Builds Qt for Windows (where its cache lacks it) and the Windows build into
# build-windows/ (or $KWARO_WINDOWS_BUILD_DIR) first. Left out of the Windows
# build, as their CMakeLists say: the file size limit tests (a POSIX limit)
# and the locale matrix (Linux's C locales; on Windows the code page is the
# system's by design). Extra arguments go to ctest (-R, -L, ...). Qt draws
# offscreen, yet Wine itself wants a display for the hidden windows Qt
# makes (clipboard, timers): a private Xvfb of its own, ended on exit.
# run-under-wine.sh starts each test program; run-under-wine-check.sh checks
# it first. Needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KWARO_WINDOWS_BUILD_DIR:-$root/build-windows}"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/desktop/x11-session.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus >&2
    KWARO_WINDOWS_BUILD_DIR="$build" "$root/scripts/build-windows.sh"
fi
x11_session_enter "$@"
qt="$("$root/scripts/build-qt-windows.sh" 2>/dev/null | tail -n 1)"
# run-under-wine.sh keeps the launcher it builds in the cache folder; named
# here, before the Wine session gives the script a home of its own.
export KWARO_CACHE_DIR="${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}"

trap 'wine_session_stop; x11_session_stop' EXIT
x11_session_start
wine_session_start
wine_session_keep_up
# Where Windows looks for DLLs: Qt's, and the compiler's runtime.
runtime_folders=("$qt/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    runtime_folders+=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")
done
WINEPATH=""
for folder in "${runtime_folders[@]}"; do
    WINEPATH+="$(windows_path "$folder");"
done
export WINEPATH
# Wine's "chcp" answers nothing; the system's own setting says it.
echo "ANSI code page: $(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null |
    tr -d '\r' | awk '$1 == "ACP" { print $3 }')"
# Qt's offscreen platform on Windows finds fonts only in a folder it is
# given: Liberation Sans, of Arial's widths, as a Windows machine has Arial.
QT_QPA_FONTDIR="$(windows_path /usr/share/fonts/truetype/liberation2)"
export QT_QPA_FONTDIR

"$root/tests/windows/run-under-wine-check.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --timeout 300 "$@"

# Every text fits its control in Windows' own style too, which only the
# windows platform draws with (on Wine's display).
echo "--- ui.TextFitTest on the windows platform"
QT_QPA_PLATFORM=windows "$root/tests/windows/run-under-wine.sh" "$build/tests/ui/TextFitTest.exe" -style windowsvista
