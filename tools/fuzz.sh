#!/bin/sh
# Runs every fuzzer for the given seconds (default 60) over its committed
# seed corpus (fuzz/corpus/<target>, read only) and its own growing corpus
# in build/fuzz/corpus/<target>. What crashes is kept in build/fuzz/findings;
# the run then fails. Copy a finding into fuzz/corpus once it is fixed.
set -eu
seconds="${1:-60}"
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build/fuzz"
mkdir -p "$build/findings"
failed=0
for target in send_keys settings_file steps pictures script_package; do
    mkdir -p "$build/corpus/$target"
    if ! "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$target" "$top/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
        echo "fuzz_$target found a fault: see $build/$target.log and $build/findings" >&2
        failed=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz_$target: ${seconds} s, ${runs:-?} runs"
done
exit "$failed"
