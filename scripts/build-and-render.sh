#!/usr/bin/env bash
# The main job: builds the Y5.vst bundle and y5host (release), then renders a Standard MIDI
# File through the plug-in to a WAV file.
#   scripts/build-and-render.sh [input.mid [output.wav]]
# Without an input it renders build/release/example.mid, a short phrase this script writes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Y5 y5host

input="${1:-}"
output="${2:-$build/render.wav}"
if [ -z "$input" ]; then
  input="$build/example.mid"
  "$root/scripts/write-example-midi.sh" "$input"
fi
"$build/host/y5host" render "$build/Y5.vst" "$input" "$output" --rate 44100
echo "wrote $output"
