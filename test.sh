#!/usr/bin/env bash
# Builds the dev preset (Debug with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every
# test suite: unit, scenario, interop and screenshot tests. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
