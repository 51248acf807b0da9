#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every one, offscreen, then prints
# one table: figure, value, baseline, ratio, budget, ok/over. Installs the
# Debian packages it lacks with apt-get (needs root then). Exits 1 when a
# budget is over. With --build-only it builds them and runs none (CI: the
# benchmarks keep building as the code under them changes).
#
# KWARO_BENCH_BUILD_DIR   build directory (default: build-bench/)
# KWARO_BENCH_STARTUP_RUNS  start-up rounds (default 61)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KWARO_BENCH_BUILD_DIR:-$root/build-bench}"
startup_runs="${KWARO_BENCH_STARTUP_RUNS:-61}"
source "$root/bench/table.bash"
source "$root/tests/desktop/maker-site.bash"

"$root/scripts/install-deps.sh" xvfb dbus

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKWARO_BUILD_BENCH=ON -DKWARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target kwaro_bench_all --parallel "$(nproc)"
[[ ${1:-} != --build-only ]] || exit 0
bin="$build/bench"

export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The program asks the maker's site for the newest release once its window
# is up, as it does for its users: here a stand-in on 127.0.0.1, its proxy,
# which answers 404 (tests/desktop/maker-site.bash).
maker_site_start "$work/maker-site"
trap 'kill "$maker_site_pid" 2>/dev/null; rm -rf "$work"' EXIT
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then  # else Qt warns in every program
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
rows="$work/rows.tsv"
# Google Benchmark's own table, for a closer look.
core_log="$build/bench-core.txt"
# Anything a program writes into its working directory lands here.
cd "$work"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(date -u '+%Y-%m-%d %H:%M UTC')"
# The program against the same window built plainly, to the first frame and
# from the close request to the end; the one-text and the empty window for
# the record.
startup() {
    "$bin/kwaro_bench_startup_driver" "$startup_runs" "$bin/kwaro_bench_startup" \
        "$bin/kwaro_bench_startup_same_controls" "one-text window=$bin/kwaro_bench_startup_one_text" \
        "empty window=$bin/kwaro_bench_startup_baseline" >>"$rows"
}
echo "== start-up, offscreen ($startup_runs rotated rounds)" >&2
startup
# Where users run it: a real X display, here a private Xvfb of its own, in a
# session bus as on a desktop. Closing the window hands the home page to
# xdg-open; a stand-in that does nothing takes it, so no browser search of
# one run eats into the next.
echo "== start-up, X11 ($startup_runs rotated rounds)" >&2
exec {display_fd}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -u "$display_fd" display_number
trap 'kill "$xvfb_pid" "$maker_site_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb dbus-run-session -- bash -c \
    "$(declare -p bin startup_runs rows); $(declare -f startup); startup"
kill "$xvfb_pid"
echo "== long order and price changes" >&2
"$bin/kwaro_bench_window" 1000 100 >>"$rows"
echo "== order document" >&2
"$bin/kwaro_bench_document" 1000 51 >>"$rows"
echo "== order link" >&2
"$bin/kwaro_bench_link" 31 >>"$rows"
echo "== core functions" >&2
"$bin/kwaro_bench_core" --benchmark_min_time=0.1 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true >>"$rows" 2>"$core_log"
echo "(Google Benchmark's table: $core_log)" >&2

echo
print_bench_table "$rows"
