#!/usr/bin/env bash
# Checks that no include reaches a higher layer and that every source is laid out as .clang-format
# says (scripts/format.sh fixes it), builds the dev preset (Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test suite: unit, scenario,
# interop and screenshot tests. Installs missing packages first. `./test.sh --soak` runs the long
# runs instead (the soak preset: the autoplayer's 50 levels, about 15 minutes); other arguments go
# to ctest.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap.sh
./scripts/check-layers.sh
./scripts/check-format.sh
cmake --preset dev
cmake --build --preset dev
preset=dev
if [[ "${1:-}" == --soak ]]; then
  preset=soak
  shift
fi
ctest --preset "$preset" "$@"
