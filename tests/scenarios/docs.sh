#!/bin/sh
# Runs each ```lobby block of a doc page as a script in orbit-lobby (an embedded server, a fresh
# data directory each), so the page's examples keep working. Fails naming the block's line.
#   docs.sh ORBIT-LOBBY PAGE DATA
set -eu
lobby=$1 page=$2 data=$3
rm -rf "$data"
mkdir -p "$data"
blocks=0
awk -v dir="$data" '
  /^```lobby$/ { n++; file = dir "/block-" n ".lobby"; start[n] = NR; inside = 1; next }
  /^```$/ && inside { inside = 0; close(file); next }
  inside { print > file }
  END { for (i = 1; i <= n; i++) print i, start[i] > (dir "/blocks") }
' "$page"
[ -s "$data/blocks" ] || { echo "$page has no lobby block"; exit 1; }
while read -r n line; do
  blocks=$((blocks + 1))
  if ! "$lobby" --script "$data/block-$n.lobby" --data-dir "$data/run-$n" >"$data/out-$n" 2>&1; then
    echo "$page:$line: the example does not run:"
    cat "$data/out-$n"
    exit 1
  fi
done <"$data/blocks"
echo "$blocks examples of $page run"
