#!/usr/bin/env bash
# Checks that no include reaches a higher layer and that every source is laid out as .clang-format
# says (scripts/format.sh fixes it), builds the dev preset (Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test suite: unit, scenario,
# interop and screenshot tests, which replay the fuzz targets' committed inputs too. Then the fuzz
# targets of FUZZ_TARGETS run for FUZZ_SECONDS each (default 20; 0 skips them) in the fuzz preset
# (./fuzz.sh), so a decoder that breaks shows in CI. Installs missing packages first.
# `./test.sh --soak` runs the long runs instead of the suite and the fuzzing (the soak preset: the
# autoplayer's 50 levels, about 15 minutes); other arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap.sh
./scripts/check-layers.sh
./scripts/check-format.sh
cmake --preset dev
cmake --build --preset dev
if [[ "${1:-}" == --soak ]]; then
  shift
  exec ctest --preset soak "$@"
fi
ctest --preset dev "$@"
# The content target is left out by default: it needs the whole game built a second time with
# clang, far more than CI's budget allows for 20 s of fuzzing; its seeds and reproducers replay
# in the suite above, and ./fuzz.sh fuzzes it.
read -r -a fuzz_targets <<<"${FUZZ_TARGETS:-save-decoder save-json save-load input-script}"
fuzz_seconds=${FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
  ./fuzz.sh "$fuzz_seconds" "${fuzz_targets[@]}"
fi
