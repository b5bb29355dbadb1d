#!/usr/bin/env bash
# Builds the codec benchmark and prints its ratio table and targets (docs/PERFORMANCE.md).
# Every figure is the median of repetitions run interleaved in one process. The script runs on
# the cores it is given: pin it from outside (taskset -c 3 scripts/bench-codec.sh). Extra
# arguments go to the benchmark, e.g.
#   scripts/bench-codec.sh --benchmark_filter=ranklist
#   scripts/bench-codec.sh --full      (also prints Google Benchmark's own lines)
set -euo pipefail
cd "$(dirname "$0")/.."

full=0
args=()
for a in "$@"; do
  if [ "$a" = "--full" ]; then full=1; else args+=("$a"); fi
done

cmake --preset default >/dev/null
cmake --build --preset default -j 3 --target orbit_bench_codec >/dev/null

echo "Running the codec benchmarks (about a minute)..." >&2
run=(build/default/bench/orbit_bench_codec --benchmark_repetitions=5
     --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2
     --benchmark_report_aggregates_only=true "${args[@]}")
if [ "$full" = 1 ]; then
  "${run[@]}"
else
  "${run[@]}" | sed -n '/^| message/,$p'
fi
