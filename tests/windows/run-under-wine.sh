#!/usr/bin/env bash
# How CTest runs a test program of the Windows build (the build's emulator):
# under Wine, in the prefix and with the DLL path tests-under-wine.sh sets.
#
# Two things of Wine's are bridged here:
#   - Wine hands no QT_* variable of the Linux side to Windows programs, so
#     they are set for the program by cmd.exe (QT_QPA_PLATFORM,
#     QT_SCALE_FACTOR, as the test's CTest environment names them);
#   - Qt Test writes nothing into a pipe under Wine, so a Qt Test program
#     writes its report into a file, shown here once it has ended.
# The exit status is the program's.
#
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
program="$1"
shift
arguments=("$@")

imports="$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')"
report=""
if grep -qix 'Qt6Test\.dll' <<<"$imports"; then
    report="$(mktemp "${TMPDIR:-/tmp}/kwaro-test-report.XXXXXX")"
    arguments+=(-o "$(winepath --windows "$report" 2>/dev/null),txt")
fi

# A batch file of its own: Wine's quoting of one long command line does not
# survive cmd.exe's reading of it.
batch="$(mktemp "${TMPDIR:-/tmp}/kwaro-test.XXXXXX.cmd")"
trap 'rm -f "$report" "$batch"' EXIT
{
    echo "@echo off"
    while read -r name; do
        echo "set \"$name=${!name}\""
    done < <(compgen -e | grep '^QT_')
    line="\"$(winepath --windows "$program" 2>/dev/null)\""
    for argument in "${arguments[@]}"; do
        line+=" \"$argument\""
    done
    echo "$line"
    echo "exit /b %errorlevel%"
} | sed 's/$/\r/' >"$batch"
wine cmd /d /c "$(winepath --windows "$batch" 2>/dev/null)"
status=$?
[[ -n $report ]] && cat "$report"
exit "$status"
