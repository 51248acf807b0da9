#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs
# each for a bounded time from its committed seed corpus:
#
#   fuzz/run.sh [seconds-per-target] [target...]     (default 20 s, all)
#
# New inputs the fuzzer finds go to build-fuzz/corpus/<target>/, never into
# the committed seeds; an input that breaks an invariant or trips a sanitizer
# is kept as build-fuzz/artifacts/<target>/crash-* and the script fails.
# Needs root to install clang and its runtime the first time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KWARO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-20}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_amount_reader fuzz_line_price fuzz_order_document fuzz_order_link fuzz_delivery_date)

# clang with libFuzzer and the sanitizer runtimes, beside what the build needs.
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev llvm

cmake -S "$root/fuzz" -B "$build" -G Ninja -DKWARO_BUILD_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel 2

# A finding in Qt or ICU is not ours to hide, but their caches held until
# exit are no leak: the same suppressions as the sanitizer pass.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

total=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    log="$build/$target.log"
    echo "== $target: ${seconds}s from fuzz/corpus/$target"
    if ! "$build/$target" "$corpus" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "FAILED: $target; the input is in $artifacts/" >&2
        exit 1
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)"
    echo "   ${runs:-0} executions, ${coverage:-cov: ?}, corpus $(find "$corpus" -type f | wc -l) inputs"
    total=$((total + ${runs:-0}))
done
echo "Fuzzing done: $total executions in all, no invariant broken"
