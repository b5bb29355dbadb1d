#!/bin/sh
# Several players against one orbit-server: starts the server on ephemeral loopback ports with a
# store made fresh in DATA, then runs each lobby script in turn, every one as its own player,
# and stops the server. A script is named N-PLAYER.lobby ("2-bo.lobby" and "4-bo.lobby" are the
# same guest, Bo); N-PLAYER-meanwhile.lobby runs in the background, and the next script starts
# once it waits for a message ("> wait"), so that one player sees what another does live. The
# first failing script fails the run.
#   run.sh ORBIT-SERVER ORBIT-LOBBY DATA SCRIPT...
set -eu
server=$1 lobby=$2 data=$3
shift 3
rm -rf "$data"
mkdir -p "$data"
# The background server opens its output only once it runs: made here, the file is there for
# the wait below from its first look.
: >"$data/ports"
"$server" --listen 127.0.0.1:0,0 --db "$data/server.db" >"$data/ports" 2>"$data/server.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
tries=0
while [ "$(grep -c 'listening' "$data/ports" 2>/dev/null || true)" -lt 2 ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "orbit-server did not start:" >&2
    cat "$data/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
game=$(sed -n 's/^orbit-server listening game .*:\([0-9]*\)$/\1/p' "$data/ports")
im=$(sed -n 's/^orbit-server listening im .*:\([0-9]*\)$/\1/p' "$data/ports")
background=""
for script in "$@"; do
  name=$(basename "$script" .lobby)
  player=${name#*-}
  player=${player%-meanwhile}
  run() { "$lobby" --server "127.0.0.1:$game,$im" --data-dir "$data/$player" --script "$script"; }
  if [ "$name" = "${name%-meanwhile}" ]; then
    echo "== $name (player $player)"
    run
    continue
  fi
  echo "== $name (player $player, in the background)"
  run >"$data/$name.out" 2>&1 &
  background="$background $!:$name"
  tries=0
  until grep -q '^> wait' "$data/$name.out"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$!" 2>/dev/null; then
      echo "$name did not come to its wait:" >&2
      cat "$data/$name.out" >&2
      exit 1
    fi
    sleep 0.1
  done
done
for job in $background; do
  status=0
  wait "${job%%:*}" || status=$?
  echo "== ${job#*:} (the background run)"
  cat "$data/${job#*:}.out"
  [ "$status" -eq 0 ] || exit "$status"
done
