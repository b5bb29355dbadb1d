#!/usr/bin/env bash
# Configures a preset (scripts/configure.sh default [cmake options]). A build tree that an
# earlier checkout configured with another generator (Unix Makefiles, before the presets named
# Ninja) cannot be reconfigured by CMake: it is cleared first.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
cache=build/$preset/CMakeCache.txt
if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  echo "build/$preset was configured with another generator: clearing it"
  rm -rf "build/$preset"
fi
cmake --preset "$preset" "$@"
