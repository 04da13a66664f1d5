#!/usr/bin/env bash
# Builds the editor and writes a PNG of every mode, page, browser kind and overlay, the keyboard and
# wheels showing a played chord, and the kit sheet with every control of the kit in its states, at
# the view scales 0.35 and 0.50 into build/screens/ (named <what>-035.png and <what>-050.png), drawn
# on the X display, or on a private Xvfb when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/screens-build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DY5_BUILD_TESTS=ON > /dev/null
cmake --build "$build" --target editor_screens
rm -rf build/screens
mkdir -p build/screens
"$build/tests/editor/editor_screens" build/screens
echo "screens: $(ls build/screens | wc -l) pictures in build/screens/"
