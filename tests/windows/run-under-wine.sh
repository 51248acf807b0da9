#!/usr/bin/env bash
# How CTest runs a test program of the Windows build (the build's emulator):
# under Wine, in the prefix and with the DLL path tests-under-wine.sh sets.
#
# The program is started by wine-launcher.exe (built from wine-launcher.c
# beside this script with the Windows compiler once, kept in the cache
# folder), not by cmd.exe: when Wine fails to create a process, cmd.exe
# says "not recognized as an internal or external command" and exits 9009
# (49, as Wine hands it on), so the test counts as failed though it never
# ran; and cmd.exe took '%', '^', '&' and quotes in a test's arguments for
# its own. Without cmd.exe and winepath, a test is started by one Wine
# process instead of five or six, each a start that can fail. The launcher
# says why a start failed and notes in a file when the program has started,
# so a start that failed (of the launcher or of the program) is told apart
# from a test that ran: only the former is tried again, at most three
# times, and said on stderr; a test that ran is never run twice.
#
# Two more things of Wine's are bridged here:
#   - Wine hands no QT_* variable of the Linux side to Windows programs, so
#     the launcher sets them for the program (QT_QPA_PLATFORM,
#     QT_SCALE_FACTOR, as the test's CTest environment names them);
#   - Qt Test writes nothing into a pipe under Wine, so a Qt Test program
#     writes its report into a file, shown here once it has ended.
# The exit status is the program's; 125 when it could not be started.
#
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
shift
arguments=("$@")
not_started=125
attempts=3

# The Windows name of a Unix path, through drive Z:, which Wine maps to the
# Unix root in every prefix it makes. Not winepath: each call of it is one
# more Wine process to start, and one more start that can fail.
windows_name() {
    local path
    path="$(realpath -m -- "$1")"
    printf 'Z:%s' "${path//\//\\}"
}

if [[ ! -f $program ]]; then
    echo "run-under-wine.sh: no program $program" >&2
    exit "$not_started"
fi

# The launcher, named by what it is built from, so a changed source or
# compiler builds a new one; written under another name and renamed, so
# tests run side by side (ctest -j) never start a half-written one.
launcher_source="$here/wine-launcher.c"
compiler=x86_64-w64-mingw32-gcc-posix
flags=(-std=c11 -municode -O2 -Wall -Wextra -static)
key="$({ cat "$launcher_source"; "$compiler" --version; echo "${flags[*]}"; } | sha256sum | cut -c1-16)"
cache="${KWARO_CACHE_DIR:-$HOME/.cache/kwaro}"
launcher="$cache/wine-launcher-$key.exe"
if [[ ! -f $launcher ]]; then
    mkdir -p "$cache"
    partial="$(mktemp "$launcher.XXXXXX")"
    if ! "$compiler" "${flags[@]}" -o "$partial" "$launcher_source"; then
        rm -f "$partial"
        echo "run-under-wine.sh: could not build $launcher_source" >&2
        exit "$not_started"
    fi
    mv -f "$partial" "$launcher"
fi

imports="$(x86_64-w64-mingw32-objdump -p "$program" 2>/dev/null | sed -n 's/^\s*DLL Name: //p')"
started="$(mktemp "${TMPDIR:-/tmp}/kwaro-test-started.XXXXXX")"
report=""
trap 'rm -f "$started" "$report"' EXIT
if grep -qix 'Qt6Test\.dll' <<<"$imports"; then
    report="$(mktemp "${TMPDIR:-/tmp}/kwaro-test-report.XXXXXX")"
    arguments+=(-o "$(windows_name "$report"),txt")
fi

environment=()
while read -r name; do
    environment+=("$name=${!name}")
done < <(compgen -e | grep '^QT_')

for ((attempt = 1; ; attempt++)); do
    : >"$started"
    wine "$launcher" "$(windows_name "$started")" "${environment[@]}" -- "$(windows_name "$program")" "${arguments[@]}"
    status=$?
    [[ -s $started ]] && break
    if ((attempt == attempts)); then
        echo "run-under-wine.sh: $program did not start in $attempts attempts" >&2
        status=$not_started
        break
    fi
    echo "run-under-wine.sh: $program did not start (attempt $attempt of $attempts, status $status); starting it again" >&2
done
[[ -n $report ]] && cat "$report"
exit "$status"
