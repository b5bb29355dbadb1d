#!/usr/bin/env bash
# orbit-server measured from outside: orbit-load on loopback against orbit-server pinned to two
# cores beside orbit-echo on the same cores (the floor), then committed purchases beside a bare
# SQLite loop and the purchase ledger after ten kill -9s; the tables go into the server section
# of docs/PERFORMANCE.md (between its markers; nothing else there is touched).
#
#   scripts/bench-server.sh                              server on cores 0,1, load on 2-9
#   scripts/bench-server.sh --server-cpus 4,5 --load-cpus 6-13
#   scripts/bench-server.sh --seconds 1 --repeat 1 --kills 3 --no-write    a quick look
#
# Builds the default preset's orbit-server, orbit-load, orbit-echo and orbit-sqlite-loop first
# (unless --no-build). Reports; never fails on a figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
args=()
for a in "$@"; do
  case "$a" in
    --no-build) build=0 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) args+=("$a") ;;
  esac
done
command -v taskset >/dev/null || { echo "bench-server.sh: needs taskset" >&2; exit 2; }
if [ "$build" = 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j 4 --target orbit-server orbit-load orbit-echo \
    orbit-sqlite-loop >/dev/null
fi
exec python3 scripts/bench-server.py "${args[@]}"
