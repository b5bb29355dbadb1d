#!/usr/bin/env bash
# Runs every benchmark (each bench/<name>.cpp is build/default/bench/orbit_bench_<name>) on the
# cores it is given, and writes the ratio table into docs/PERFORMANCE.md between its markers.
#
#   taskset -c 2,3 scripts/bench.sh     the cores from outside
#   scripts/bench.sh --cores 2,3        the same, pinned by the script
#   scripts/bench.sh --rounds 1 --repetitions 3 --no-write    a quick look, docs untouched
#
# Each binary runs --rounds times (5), the binaries taking turns, and each run repeats every
# benchmark --repetitions times (5) in random interleaving; a figure is the median of all its
# repetitions, and each ratio sets two figures of the same run side by side. Benchmarks
# report; none fails on a time, so the script fails only when a benchmark cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=""
rounds=5
repetitions=5
min_time=0.1
write=1
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --repetitions) repetitions="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    --no-write) write=0; shift ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ -n "$cores" ]; then
  command -v taskset >/dev/null || { echo "bench.sh: --cores needs taskset" >&2; exit 2; }
  pass=(--rounds "$rounds" --repetitions "$repetitions" --min-time "$min_time")
  [ "$write" = 1 ] || pass+=(--no-write)
  [ "$build" = 1 ] || pass+=(--no-build)
  exec taskset -c "$cores" "$0" "${pass[@]}"
fi

names=()
for src in bench/*.cpp; do names+=("$(basename "$src" .cpp)"); done
if [ "$build" = 1 ]; then
  cmake --preset default >/dev/null
  targets=()
  for n in "${names[@]}"; do targets+=(--target "orbit_bench_$n"); done
  cmake --build --preset default -j 3 "${targets[@]}" >/dev/null
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq 1 "$rounds"); do
  for n in "${names[@]}"; do
    bin="build/default/bench/orbit_bench_$n"
    if [ ! -x "$bin" ]; then
      echo "bench.sh: $bin is not built (is Google Benchmark installed?)" >&2
      exit 1
    fi
    echo "round $round/$rounds: $n" >&2
    "$bin" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
      --benchmark_min_time="$min_time" --benchmark_out="$out/$n.$round.json" \
      --benchmark_out_format=json >"$out/$n.$round.txt"
  done
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

table=(python3 scripts/bench-table.py --runs "$rounds x $repetitions"
       --load "$load_before / $load_after" "$out"/*.json)
if [ "$write" = 1 ]; then table+=(--write docs/PERFORMANCE.md); fi
"${table[@]}"
