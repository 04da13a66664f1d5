#!/usr/bin/env bash
# Measures every factory program's level through the engine and rewrites the committed table
# tools/soundset/ProgramLevels.cpp that the build's y5factory compiles in. Run it after changing
# the sound set's catalog, templates or samples (the figure tests say when the table is stale),
# then build again and commit the table. About ten minutes on four threads.
#   scripts/measure-factory-levels.sh [threads]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/levels"
threads="${1:-4}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target y5soundset_output y5factory
"$build/tools/soundset/y5factory" --waves "$build/Y5.vst/Contents/Resources" --threads "$threads" \
  --levels "$root/tools/soundset/ProgramLevels.cpp"
echo "wrote tools/soundset/ProgramLevels.cpp: build again to take it"
