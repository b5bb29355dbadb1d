#!/usr/bin/env bash
# Times the lobby's web view in headless chromium (first draw, redraw after a click) and writes
# the figures into their marked section of docs/PERFORMANCE.md. For information; not a test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target orbit-lobby
node tests/web/timing.mjs --lobby build/default/tools/lobby/orbit-lobby \
  --chromium "$(command -v chromium)" --doc docs/PERFORMANCE.md "$@"
