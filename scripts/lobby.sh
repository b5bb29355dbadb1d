#!/usr/bin/env bash
# README command 1: installs what is missing, builds orbit-lobby and starts it. Arguments go
# to orbit-lobby (bash scripts/lobby.sh --lang ChineseSimplified; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
scripts/configure.sh default >/dev/null
cmake --build --preset default -j "$jobs" --target orbit-lobby
exec build/default/tools/lobby/orbit-lobby "$@"
