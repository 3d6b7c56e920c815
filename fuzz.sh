#!/usr/bin/env bash
# Builds the fuzz preset (Clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer;
# only the targets asked for and the libraries they link) and runs every fuzz target, or those
# named, for SECONDS each (default 60), one after another. Each target starts from a working copy of its committed seeds in
# build/fuzz/work/<target>/corpus, so what a run discovers stays out of the tree; an input that
# breaks a target is saved as tests/fuzz/crashes/<target>/crash-<hash> (or leak-, timeout-, oom-),
# where the dev suite replays it (FuzzReplay.<target>) until the fault is mended.
#   ./fuzz.sh            # every target, 60 s each
#   ./fuzz.sh 600 save-decoder content   # those targets, 10 minutes each
set -euo pipefail
cd "$(dirname "$0")"

seconds=${1:-60}
shift || true
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: ./fuzz.sh [SECONDS] [TARGET...]  (SECONDS a whole number above 0)" >&2
  exit 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in tests/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

for target in "${targets[@]}"; do
  if [ ! -d "tests/fuzz/corpus/$target" ]; then
    echo "fuzz: no target \"$target\" (targets: $(ls tests/fuzz/corpus | tr '\n' ' '))" >&2
    exit 2
  fi
done

./scripts/bootstrap.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz-}"

failed=()
for target in "${targets[@]}"; do
  exe=build/fuzz/tests/fuzz/fuzz-$target
  work=build/fuzz/work/$target
  crashes=tests/fuzz/crashes/$target
  mkdir -p "$work/corpus" "$work/tmp" "$crashes"
  cp -n "tests/fuzz/corpus/$target"/* "$work/corpus/"
  # The target's scratch folder goes below TMPDIR; a run that crashed cannot remove its own.
  rm -rf "${work:?}/tmp"/*
  status=0
  TMPDIR=$PWD/$work/tmp "$exe" "$work/corpus" -max_total_time="$seconds" -timeout=60 \
    -rss_limit_mb=2560 -artifact_prefix="$crashes/" -print_final_stats=1 \
    >"$work/fuzz.log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/fuzz.log" | grep -o '[0-9]*$' || true)
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzz: $target FAILED after ${runs:-?} runs; the input is in $crashes/, the log in $work/fuzz.log:"
    grep -E 'ERROR|FUZZ PROPERTY|SUMMARY|^    #[0-9]' "$work/fuzz.log" | head -n 30 || true
  else
    echo "fuzz: $target ok: ${runs:-?} runs in ${seconds} s, corpus $(ls "$work/corpus" | wc -l) inputs"
  fi
  rmdir "$crashes" 2>/dev/null || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) broke: ${failed[*]}"
  exit 1
fi
echo "fuzz: every target ran ${seconds} s without a fault"
