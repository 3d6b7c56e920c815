#!/usr/bin/env bash
# Fails when an #include reaches upwards: the layers are engine -> korvane -> game and each may
# include only its own headers and those of the layers below it. Libraries registered with
# layer_library(... TOOLS_ONLY) (cmake/Layers.cmake) do not ship with the game, so no layer code
# outside them may include their headers either; apps/ and tests/ may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(engine korvane game)

# The layers above each layer, whose headers its code must not name.
declare -A higher
for ((i = 0; i < ${#layers[@]}; i++)); do
    higher[${layers[i]}]="${layers[*]:i+1}"
done

tools_only=()
while IFS= read -r cmake_file; do
    tools_only+=("$(dirname "$cmake_file")")
done < <(grep -lE '^\s*layer_library\([^)]*TOOLS_ONLY' \
             $(find "${layers[@]}" -name CMakeLists.txt 2>/dev/null) 2>/dev/null || true)

# "<file>:<line>:<included path>" for every include in the layers' sources; a path relative to the
# including file's folder is made relative to the source root first.
includes() {
    find "${layers[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) \
        -print0 |
        xargs -0 awk '
            match($0, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]+[>"]/) {
                path = substr($0, RSTART, RLENGTH)
                sub(/^[^<"]*[<"]/, "", path)
                sub(/[>"]$/, "", path)
                print FILENAME ":" FNR ":" path
            }'
}

failures=0
while IFS=: read -r file line included; do
    if [[ "$included" == ./* || "$included" == ../* ]]; then
        included=$(realpath -m --relative-to=. "$(dirname "$file")/$included")
    fi
    layer=${file%%/*}
    for above in ${higher[$layer]}; do
        if [[ "$included" == "$above"/* ]]; then
            echo "$file:$line: includes $included: $layer code may include only headers of" \
                 "its own layer and the layers below it (engine -> korvane -> game)"
            failures=$((failures + 1))
        fi
    done
    for folder in "${tools_only[@]}"; do
        if [[ "$included" == "$folder"/* && "$file" != "$folder"/* ]]; then
            echo "$file:$line: includes $included: $folder is a tools-only library; only" \
                 "the tools (apps/) and the tests may include it"
            failures=$((failures + 1))
        fi
    done
done < <(includes)

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures include(s) reach a higher layer or a tools-only library" >&2
    exit 1
fi
