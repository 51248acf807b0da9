#!/usr/bin/env bash
# Checks run-under-wine.sh, the way every Windows test is started, before
# the tests trust it: arguments reach the program as given (blanks, quotes,
# backslashes, '%' and '^' that cmd.exe would have taken for its own, Polish
# letters); QT_* variables reach it, and the rest still do; the exit status
# is the program's; a program that cannot start is tried three times and
# then fails with 125; a program that ran and failed is not run again.
#
# Run by tests-under-wine.sh inside its Wine session (WINEPREFIX set);
# alone: source wine-session.bash and wine_session_start first.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run="$here/run-under-wine.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/kwaro-runner-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "run-under-wine check: $*" >&2
    failures=$((failures + 1))
}

# The stand-in test program: prints each argument on a line of its own in
# brackets and the QT_ variables asked for, counts its runs in a file, and
# exits with the status it is given.
cat >"$work/probe.c" <<'EOF'
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

static void print_utf8(const wchar_t *text)
{
    char bytes[4096];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    fputs(bytes, stdout);
}

int wmain(int argc, wchar_t **argv)
{
    /* probe.exe RUNS_FILE STATUS VARIABLES [ARGUMENT ...] */
    FILE *runs = _wfopen(argv[1], L"a");
    if (runs) fputs("ran\n", runs), fclose(runs);
    for (wchar_t *name = argv[3]; *name;) {
        wchar_t *comma = wcschr(name, L',');
        if (comma) *comma = L'\0';
        const wchar_t *value = _wgetenv(name);
        print_utf8(name), fputs("=", stdout), print_utf8(value ? value : L"(none)"), fputs("\n", stdout);
        name = comma ? comma + 1 : name + wcslen(name);
    }
    for (int i = 4; i < argc; ++i) fputs("[", stdout), print_utf8(argv[i]), fputs("]\n", stdout);
    return _wtoi(argv[2]);
}
EOF
if ! x86_64-w64-mingw32-gcc-posix -municode -O1 -o "$work/probe.exe" "$work/probe.c"; then
    echo "run-under-wine check: could not build the probe" >&2
    exit 1
fi
probe="$work/probe.exe"
# Where the probe counts its runs, as Windows names it (drive Z: is the Unix root).
runs="$work/runs"
runs_windows="Z:${runs//\//\\}"

# Arguments as a test's command line may hold them.
arguments=(
    ""
    "two words"
    'a "quoted" word'
    'ends in a backslash\'
    'backslashes \\" before a quote'
    '%PATH% and %QT_QPA_PLATFORM%'
    'carets ^ and & and | and <>'
    "zażółć gęślą jaźń"
    "--gtest_filter=PriceList*:Catalogue*/0"
    "--"
    "-o"
)
expected="$(printf 'QT_QPA_PLATFORM=off screen\nQT_SCALE_FACTOR=1.5\nNOT_QT=x\n'; printf '[%s]\n' "${arguments[@]}")"
actual="$(NOT_QT=x QT_QPA_PLATFORM='off screen' QT_SCALE_FACTOR=1.5 \
    "$run" "$probe" "$runs_windows" 0 QT_QPA_PLATFORM,QT_SCALE_FACTOR,NOT_QT "${arguments[@]}" | tr -d '\r')"
status=$?
[[ $status -eq 0 ]] || fail "arguments: exit status $status, not 0"
[[ $actual == "$expected" ]] || fail "arguments and variables: the program saw
$actual
instead of
$expected"

# The exit status is the program's (Wine keeps its low 8 bits, as before).
for case in "0 0" "1 1" "3 3" "77 77" "300 44"; do
    read -r given wanted <<<"$case"
    rm -f "$runs"
    "$run" "$probe" "$runs_windows" "$given" "" >/dev/null 2>"$work/stderr"
    status=$?
    [[ $status -eq $wanted ]] || fail "program exiting with $given: status $status, not $wanted"
    count="$(cat "$runs" 2>/dev/null | wc -l)"
    [[ $count -eq 1 ]] || fail "program exiting with $given ran $count times, not once"
    grep -q 'did not start' "$work/stderr" && fail "program exiting with $given was taken for one that did not start"
done

# A program Windows cannot start: tried three times, said so, status 125.
printf 'not a program\r\n' >"$work/broken.exe"
"$run" "$work/broken.exe" >/dev/null 2>"$work/stderr"
status=$?
[[ $status -eq 125 ]] || fail "a program that cannot start: status $status, not 125"
[[ $(grep -c 'starting it again' "$work/stderr") -eq 2 ]] ||
    fail "a program that cannot start was not tried exactly three times: $(cat "$work/stderr")"
grep -q 'did not start in 3 attempts' "$work/stderr" || fail "a program that cannot start: no final word on stderr"
"$run" "$work/no-such-program.exe" >/dev/null 2>&1
status=$?
[[ $status -eq 125 ]] || fail "a program that does not exist: status $status, not 125"

if ((failures > 0)); then
    echo "run-under-wine check: $failures failed" >&2
    exit 1
fi
echo "run-under-wine check: passed"
