#!/usr/bin/env bash
# Rewrites every C++ source of the project (.h and .cpp under engine, korvane, game, apps, tests and
# bench) in the layout of .clang-format. With --check it changes nothing, lists the files whose
# layout differs and fails when there are any (scripts/check-format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
    check=1
elif [ $# -gt 0 ]; then
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
fi

if ! command -v clang-format >/dev/null; then
    echo "format: clang-format is missing; scripts/bootstrap.sh installs it" >&2
    exit 1
fi

sources() {
    find engine korvane game apps tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
        sort -z
}

if [ "$check" -eq 0 ]; then
    sources | xargs -0 -n 50 -P "$(nproc)" clang-format -i
    exit 0
fi

# One clang-format per file, so a file that differs can be named on its own.
differing=$(sources | xargs -0 -n 1 -P "$(nproc)" sh -c \
    'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' check | sort)
if [ -n "$differing" ]; then
    echo "$differing"
    echo "check-format: $(echo "$differing" | wc -l) file(s) above differ from .clang-format;" \
         "scripts/format.sh rewrites them" >&2
    exit 1
fi
