#!/usr/bin/env bash
# Runs every benchmark (each bench/<name>.cpp is build/default/bench/orbit_bench_<name>) pinned
# to two cores, and writes the ratio table and its plot (docs/images/bench-ratios.png) into its
# own section of docs/PERFORMANCE.md, between its markers; the rest of the page is left as it is.
#
#   scripts/bench.sh                    pinned to the last two cores this shell may use
#   scripts/bench.sh --cores 2,3        pinned to cores 2 and 3
#   scripts/bench.sh --rounds 1 --repetitions 3 --no-write    a quick look, docs untouched
#   scripts/bench.sh --verdicts FILE    also one "row<TAB>met|missed" line a goal, to compare runs
#
# Each binary runs --rounds times (5), the binaries taking turns, and each run repeats every
# benchmark --repetitions times (5) in random interleaving. A ratio is taken inside one run of
# one binary (the medians of its repetitions); the table shows the median over the runs.
# Benchmarks report; none fails on a time, so the script fails only when one cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=""
rounds=5
repetitions=5
min_time=0.1
write=1
build=1
verdicts=""
pinned=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --repetitions) repetitions="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    --no-write) write=0; shift ;;
    --no-build) build=0; shift ;;
    --verdicts) verdicts="$2"; shift 2 ;;
    --pinned) pinned=1; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ "$pinned" = 0 ] && command -v taskset >/dev/null; then
  if [ -z "$cores" ]; then
    cores="$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[-2:])))')"
  fi
  pass=(--pinned --rounds "$rounds" --repetitions "$repetitions" --min-time "$min_time")
  [ "$write" = 1 ] || pass+=(--no-write)
  [ "$build" = 1 ] || pass+=(--no-build)
  [ -z "$verdicts" ] || pass+=(--verdicts "$(realpath -m "$verdicts")")
  exec taskset -c "$cores" "$0" "${pass[@]}"
elif [ -n "$cores" ] && [ "$pinned" = 0 ]; then
  echo "bench.sh: --cores needs taskset" >&2
  exit 2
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

# The plot needs matplotlib (Debian's python3-matplotlib): the first python that has it.
python=python3
if [ "$write" = 1 ]; then
  python=""
  for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import matplotlib' 2>/dev/null; then
      python="$candidate"
      break
    fi
  done
  if [ -z "$python" ]; then
    echo "bench.sh: the plot needs matplotlib (sudo apt-get install python3-matplotlib)" >&2
    exit 1
  fi
fi
table=("$python" scripts/bench-table.py --runs "$rounds x $repetitions"
       --load "$load_before / $load_after" "$out"/*.json)
if [ "$write" = 1 ]; then table+=(--write docs/PERFORMANCE.md); fi
if [ -n "$verdicts" ]; then table+=(--verdicts "$verdicts"); fi
"${table[@]}"
