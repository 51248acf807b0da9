#!/usr/bin/env bash
# The Windows build's start-up and order document, measured under Wine as on a
# Polish Windows (code page 1250), against the same baselines as on Linux:
#   - start-up of the program (its own main(), to its window's first frame)
#     and its close (the close request to the process's end, the home page
#     handed over) against the same window built plainly, both on the
#     windows platform on a private Xvfb, each started by Wine's loader from
#     a folder laid out as the installer lays out the program (the shipped DLLs, plugins and Qt's
#     Polish texts beside it);
#   - the order document of a 1000-line order in Windows-1250 (the system's
#     converter) and UTF-8, against creating a file, one WriteFile, closing.
# Prints the rows as bench/run.sh does; exits 1 when a budget is over.
# Builds Qt for Windows where its cache lacks it, the Windows programs into
# build-bench-windows/ (or $KWARO_BENCH_WINDOWS_BUILD_DIR) and the start-up
# driver, a Linux program, into build-bench/ (or $KWARO_BENCH_BUILD_DIR).
# Needs root the first time, to install packages.
#
# KWARO_BENCH_STARTUP_RUNS  start-up rounds (default 61)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KWARO_BENCH_WINDOWS_BUILD_DIR:-$root/build-bench-windows}"
native="${KWARO_BENCH_BUILD_DIR:-$root/build-bench}"
startup_runs="${KWARO_BENCH_STARTUP_RUNS:-61}"
source "$root/bench/table.bash"
source "$root/tests/windows/wine-session.bash"
source "$root/tests/desktop/x11-session.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" wine wine64 fonts-wine xvfb openbox dbus >&2
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKWARO_BUILD_BENCH=ON -DKWARO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$native" --target kwaro_bench_startup_driver >&2
    KWARO_WINDOWS_BUILD_DIR="$build" "$root/scripts/build-windows.sh" -DKWARO_BUILD_BENCH=ON -DKWARO_BUILD_TESTS=OFF
fi
x11_session_enter "$@"

work="$(mktemp -d)"
trap 'wine_session_stop; x11_session_stop; rm -rf "$work"' EXIT
# The program's folder as installed (stripped, with what is shipped beside
# it), and the measured programs put into it, so that every one loads the
# same DLLs from the same place.
programs="$work/KWARO"
cmake --install "$build" --prefix "$programs" --strip >/dev/null
for program in kwaro_bench_startup kwaro_bench_startup_same_controls kwaro_bench_startup_one_text \
    kwaro_bench_startup_baseline kwaro_bench_document; do
    x86_64-w64-mingw32-strip -o "$programs/$program.exe" "$build/bench/$program.exe"
done

x11_session_start
wine_session_start
# Windows is up before its user starts a program: the prefix's services
# stay running between the rounds instead of starting with each one.
wine_session_keep_up
# Closing the program's window hands the home page to the host's xdg-open,
# through Wine's winebrowser; a stand-in that does nothing takes it.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
rows="$work/rows.tsv"
cd "$work"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(date -u '+%Y-%m-%d %H:%M UTC'), $(wine --version)"
echo "== start-up, windows platform under Wine ($startup_runs rotated rounds)" >&2
# The loader itself, not the wine script in front of it, is what is timed.
export WINELOADER=/usr/lib/wine/wine64
QT_QPA_PLATFORM=windows KWARO_BENCH_LAUNCHER="$WINELOADER" \
    "$native/bench/kwaro_bench_startup_driver" "$startup_runs" \
    "$programs/kwaro_bench_startup.exe" "$programs/kwaro_bench_startup_same_controls.exe" \
    "one-text window=$programs/kwaro_bench_startup_one_text.exe" \
    "empty window=$programs/kwaro_bench_startup_baseline.exe" >>"$rows"
echo "== order document under Wine" >&2
# Its own platform choice (offscreen) is not shipped; Windows' own draws nothing here.
wine "$programs/kwaro_bench_document.exe" -platform windows 1000 51 | tr -d '\r' >>"$rows"

echo
print_bench_table "$rows"
