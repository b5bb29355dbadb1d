#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
scripts/configure.sh default
cmake --build --preset default -j "$jobs"
# Each header alone with only what its room sees: no include points up.
cmake --build --preset default -j "$jobs" --target orbit_room_headers
ctest --preset default -j "$jobs"
# The same suite under AddressSanitizer and UBSan: lifetime faults fail here.
scripts/configure.sh asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
# A fuzz smoke of under two minutes: every target briefly from its seeds, under libFuzzer with
# ASan and UBSan (the campaign itself runs outside CI: docs/fuzzing.md).
scripts/configure.sh fuzz
cmake --build --preset fuzz -j "$jobs" --target orbit_fuzz_all
rm -rf build/fuzz-smoke
scripts/fuzz-campaign.sh --cores "$jobs" --runs 0 --decoder-time 2 --time 10 --out build/fuzz-smoke
