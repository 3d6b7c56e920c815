#!/usr/bin/env bash
# Fails when a C++ source differs from the layout of .clang-format, and lists those files.
exec "$(dirname "$0")/format.sh" --check
