#!/usr/bin/env bash
# Fails when a source file includes across the layering: records/ at the bottom, engine/ on it
# alone, data/, params/ and plugin/ above them and never on the editor or the X11 layer, vst/ on
# nothing but itself, framework/ beside the sound side. Prints every offending line.
#   scripts/check-layers.sh [source root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
listed=':[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*' # after grep -rn's "file:line:"

# check <folder> <paths it may include, an extended regex> <system headers it may not include>
check() {
    local folder="$1" allowed="$2" forbidden="$3" hits
    [ -d "$folder" ] || return 0
    hits=$(grep -rnE "$include\"[^\"]*/" "$folder" --include='*.h' --include='*.cpp' |
        grep -vE "$listed\"($allowed)\"" || true)
    if [ -n "$hits" ]; then
        printf '%s/ includes outside its layer:\n%s\n' "$folder" "$hits"
        status=1
    fi
    hits=$(grep -rnE "$include<($forbidden)" "$folder" --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
        printf '%s/ includes platform headers it must not:\n%s\n' "$folder" "$hits"
        status=1
    fi
}

gui='X11/|cairo|png\.h|pngconf|fontconfig|ft2build'
floor='records/[^"]+'
sound="$floor|engine/[^\"]+|data/[^\"]+|params/[^\"]+|plugin/[^\"]+|vst/[^\"]+|framework/[^/\"]+"

check records "$floor" "$gui|zlib"
check engine "$floor|engine/[^\"]+" "$gui|zlib"
check vst 'vst/[^"]+' "$gui"
check data "$sound" "$gui"
check params "$sound" "$gui"
check plugin "$sound" "$gui"
check framework 'framework/[^"]+|vst/[^"]+' 'no-such-header'
# Only framework/linux/ speaks to X11 (libpng and Cairo are the framework's own dependencies).
hits=$(grep -nE "$include<X11/" framework/*.h framework/*.cpp || true)
if [ -n "$hits" ]; then
    printf 'framework/ outside linux/ includes platform headers:\n%s\n' "$hits"
    status=1
fi

exit $status
