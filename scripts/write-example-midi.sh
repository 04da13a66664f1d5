#!/usr/bin/env bash
# Writes a short Standard MIDI File (format 0, 480 ticks per quarter, 120 BPM): a C major scale
# up and a chord, on channel 1.
#   scripts/write-example-midi.sh output.mid
set -euo pipefail
out="$1"

track=""
add() { track+="$1"; }
# delta 0, note on; delta 240 (0x81 0x70), note off
for note in 3c 3e 40 41 43 45 47 48; do
  add "\\x00\\x90\\x$note\\x64"
  add "\\x81\\x70\\x80\\x$note\\x00"
done
add "\\x00\\x90\\x3c\\x50\\x00\\x90\\x40\\x50\\x00\\x90\\x43\\x50"
add "\\x8f\\x00\\x80\\x3c\\x00\\x00\\x80\\x40\\x00\\x00\\x80\\x43\\x00"
add "\\x00\\xff\\x2f\\x00"

body="$(printf "$track" | od -An -v -tx1 | tr -d ' \n')"
len=$(( ${#body} / 2 ))
{
  printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0'
  printf 'MTrk'
  printf "\\x$(printf %02x $(( (len >> 24) & 255 )))\\x$(printf %02x $(( (len >> 16) & 255 )))"
  printf "\\x$(printf %02x $(( (len >> 8) & 255 )))\\x$(printf %02x $(( len & 255 )))"
  printf "$track"
} > "$out"
