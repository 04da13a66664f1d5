#!/usr/bin/env bash
# Compares the factory sound families with a General MIDI soundfont playing the same phrase (C3,
# C4 and C5 at velocity 100, each held and released): fluidsynth renders the soundfont's
# programs of each family, y5factory plays every factory program of the family through the
# engine, and both are measured alike (loudness, spectral centroid and tilt, harmonics, stereo
# correlation, attack and decay). Writes the family medians as a Markdown table, each program's
# centroid, tilt and harmonics beside it (families.md.programs, with the catalog source its first
# oscillator plays), and with --headroom also how loud the programs could be made before an
# eight-note chord clips.
#   scripts/compare-gm-families.sh [--headroom] [soundfont.sf2] [threads]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/levels"
headroom=0
if [ "${1:-}" = "--headroom" ]; then
  headroom=1
  shift
fi
soundfont="${1:-/usr/share/sounds/sf2/FluidR3_GM.sf2}"
threads="${2:-4}"
out="$build/gm-compare"
mkdir -p "$out"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target y5soundset_output y5factory
factory="$build/tools/soundset/y5factory"
waves="$build/Y5.vst/Contents/Resources"

# One Standard MIDI File per program: 960 ticks a second (480 per beat at 120 BPM), the phrase's
# notes at the times y5factory plays them.
write_phrase() {
  python3 - "$1" "$2" <<'EOF'
import struct, sys
program, path = int(sys.argv[1]), sys.argv[2]
events, now = [(0, bytes([0xC0, program]))], 0
for key, held, release in ((48, 1.5, 0.5), (60, 2.0, 1.0), (72, 1.5, 0.5)):
    events.append((now, bytes([0x90, key, 100])))
    events.append((now + int(held * 960), bytes([0x80, key, 0])))
    now += int((held + release) * 960)
events.append((now, bytes([0xFF, 0x2F, 0])))
def vlq(n):
    out = [n & 0x7F]
    while n > 0x7F:
        n >>= 7
        out.insert(0, (n & 0x7F) | 0x80)
    return bytes(out)
track, last = b"", 0
for at, data in events:
    track += vlq(at - last) + data
    last = at
with open(path, "wb") as f:
    f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480))
    f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
EOF
}

for program in $("$factory" --gm-programs); do
  write_phrase "$program" "$out/gm-$program.mid"
  fluidsynth -ni -q -r 31250 -g 0.5 -O s16 -T wav -F "$out/gm-$program.wav" "$soundfont" "$out/gm-$program.mid" >/dev/null
done
"$factory" --waves "$waves" --threads "$threads" --compare "$out" "$out/families.md"
cat "$out/families.md"
if [ "$headroom" = 1 ]; then
  "$factory" --waves "$waves" --threads "$threads" --headroom "$out/headroom.md"
  cat "$out/headroom.md"
fi
