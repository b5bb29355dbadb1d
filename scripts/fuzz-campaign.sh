#!/usr/bin/env bash
# Runs a fuzz campaign: every inbound decoder through the message target, the whole-dispatch
# target, the table compiler's CSV reader and orbit-msg's JSON reader, on the cores given, and
# prints a table (target, runs, edges, findings, seconds). See docs/fuzzing.md.
#
#   scripts/fuzz-campaign.sh [--cores N] [--runs N] [--time S] [--out DIR] [--only REGEX]
#
#   --cores   processes at once (default 4)
#   --runs    runs per decoder (default 10000000; 0: by --decoder-time alone)
#   --decoder-time  at most this many seconds per decoder as well (default 0: no limit)
#   --time    seconds for each of the other three targets (default 600)
#   --out     where corpora, logs and findings go (default /tmp/orbit-fuzz-campaign)
#   --build   the fuzz build to use (default build/fuzz; a copy keeps a long campaign apart
#             from rebuilds)
#   --only    run only the targets whose name matches (e.g. 'msg-1016|tablegen')
#   --timeout seconds one input may take (default 30: the targets' own 10 is for a quiet
#             machine; a campaign shares its machine with builds)
#
# Needs the fuzz preset built: cmake --preset fuzz && cmake --build --preset fuzz -j8
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cores=4
runs=10000000
seconds=600
out=/tmp/orbit-fuzz-campaign
only=.
timeout=30
decoderTime=0
build=$root/build/fuzz
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --time) seconds=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --decoder-time) decoderTime=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    *) echo "unknown argument $1 (see the comment at the top of $0)" >&2; exit 2 ;;
  esac
done

for tool in fuzz/orbit_fuzz_message fuzz/orbit_fuzz_network_dispatch fuzz/orbit_fuzz_make_seeds \
            tools/msg/orbit-msg; do
  if [ ! -x "$build/$tool" ]; then
    echo "missing $build/$tool: build the fuzz preset first" >&2
    exit 2
  fi
done
mkdir -p "$out"
"$build/fuzz/orbit_fuzz_make_seeds" --bodies "$out/bodies" >/dev/null

# One job per line: name, environment, binary, runs (0: by time), seconds (0: by runs), seeds.
jobs=$out/jobs.txt
: >"$jobs"
while read -r id direction; do
  printf 'msg-%s\tORBIT_FUZZ_MESSAGE=%s\torbit_fuzz_message\t%s\t%s\t%s\n' \
    "$id" "$id" "$runs" "$decoderTime" "$out/bodies/$id" >>"$jobs"
done < <("$build/tools/msg/orbit-msg" list |
         # What the client reads: not what it sends, not the identifiers without a codec entry,
         # and not our server's messages to the host (server to host), which the host session
         # reads before the runtime and the runtime never dispatches.
         awk 'NR > 1 && $3 != "client" && $5 != "host" && $0 !~ /no codec entry/ { print $1, $3 }')
for target in network_dispatch tablegen_csv msg_json; do
  [ -x "$build/fuzz/orbit_fuzz_$target" ] || continue
  printf '%s\t-\torbit_fuzz_%s\t0\t%s\t%s\n' "$target" "$target" "$seconds" \
    "$root/fuzz/corpus/$target" >>"$jobs"
done
grep -E "^($only)" "$jobs" >"$jobs.selected" || { echo "no target matches $only" >&2; exit 2; }

run_one() {
  local name=$1 env=$2 binary=$3 runs=$4 seconds=$5 seeds=$6
  local dir=$OUT/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  local flags=(-max_len=4096 "-timeout=$TIMEOUT" -print_final_stats=1
               "-artifact_prefix=$dir/findings/")
  [ "$runs" != 0 ] && flags+=("-runs=$runs")
  [ "$seconds" != 0 ] && flags+=("-max_total_time=$seconds")
  local start=$SECONDS
  if [ "$env" = - ]; then
    "$BUILD/fuzz/$binary" "${flags[@]}" "$dir/corpus" "$seeds" >"$dir/log" 2>&1 || true
  else
    env "$env" "$BUILD/fuzz/$binary" "${flags[@]}" "$dir/corpus" "$seeds" >"$dir/log" 2>&1 || true
  fi
  echo $((SECONDS - start)) >"$dir/seconds"
}
export -f run_one
export OUT=$out BUILD=$build TIMEOUT=$timeout

started=$(date -u +%FT%TZ)
tr '\t' '\n' <"$jobs.selected" | xargs -d '\n' -n 6 -P "$cores" bash -c 'run_one "$@"' _
finished=$(date -u +%FT%TZ)

printf '%-10s %s to %s on %s cores\n' campaign "$started" "$finished" "$cores"
printf '%-22s %12s %7s %9s %8s\n' target runs edges findings seconds
total=0
while IFS=$'\t' read -r name _; do
  dir=$out/$name
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | awk '{ print $2 }')
  found=$(find "$dir/findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
          -o -name 'oom-*' \) | wc -l)
  # A run that stopped on a fault the harness reports itself (the allocation cap, the state
  # bound, a failed check) leaves a crash file as well; a run with no final stats died.
  [ -z "$executed" ] && found=$((found == 0 ? 1 : found))
  # A leak LeakSanitizer finds when the process exits (the message target checks no input
  # alone for leaks, see fuzz/message.cpp) leaves no file but its report.
  grep -q 'ERROR: LeakSanitizer' "$dir/log" && found=$((found + 1))
  total=$((total + found))
  printf '%-22s %12s %7s %9s %8s\n' "$name" "${executed:-?}" "${edges:-?}" "$found" \
    "$(cat "$dir/seconds")"
done <"$jobs.selected"
echo "findings in all: $total (inputs under $out/*/findings/)"
[ "$total" -eq 0 ]
