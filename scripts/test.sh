#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
# Each header alone with only what its room sees: no include points up.
cmake --build --preset default -j "$jobs" --target orbit_room_headers
ctest --preset default -j "$jobs"
# The same suite under AddressSanitizer and UBSan: lifetime faults fail here.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
# The fuzz smoke (scripts/fuzz-campaign.sh with the fuzz preset, docs/fuzzing.md) runs outside
# CI until its allocation bounds account for the screens that now redraw on messages.
