#!/usr/bin/env bash
# Prints the stress level's design (a level design, see docs/architecture.md "Level designs") with
# OBJECTS batteries and negative objects (default 1000; a quarter are negatives): a track of about
# 700 units, 8 stations and 40 gates. The objects fill 42 stretches of 10 units between the
# stations, in 3 lanes (5 or 7 when 3 would put them closer than 0.6 units), so that the level's
# length, stations and gates stay the same whatever the count: only the density changes.
#   bench/stress/stress-design.sh 4000 > Stress.design.json
set -euo pipefail
objects=${1:-1000}
if ! [[ "$objects" =~ ^[0-9]+$ ]] || ((objects < 1 || objects > 20000)); then
  echo "stress-design.sh: OBJECTS must be a whole number from 1 to 20000 (it is '$objects')" >&2
  exit 2
fi
awk -v objects="$objects" 'BEGIN {
  stations = 8; firstStation = 60; stationEvery = 80; stretch = 10; cycle = 12; trackEnd = 680
  # The stretches: up to 5 cycles of a 10-unit stretch and a 2-unit gap (for a gate) between two
  # stations, clear of the 6 units before a station and the 12 after it.
  start[0] = 15
  for (s = 0; s < stations; ++s) start[s + 1] = firstStation + s * stationEvery + 12
  stretches = 0
  for (s = 0; s <= stations; ++s) {
    limit = s < stations ? firstStation + s * stationEvery - 6 : trackEnd
    for (c = 0; c < 5 && start[s] + c * cycle + stretch <= limit; ++c) at[stretches++] = start[s] + c * cycle
  }
  lanes = 3
  if (stretches * stretch * lanes / objects < 0.6) lanes = 5
  if (stretches * stretch * lanes / objects < 0.6) lanes = 7
  for (l = 0; l < lanes; ++l) lane[l] = lanes == 3 ? (l - 1) * 2.2 : (l - (lanes - 1) / 2) * (lanes == 5 ? 1.2 : 0.9)
  rows = stretches * lanes

  printf "{\n  \"track\": [\n"
  for (i = 0; i < 8; ++i)
    printf "    {\"piece\": \"straight\", \"length\": 40},\n    {\"piece\": \"curve\", \"angle\": %d, \"radius\": 50},\n", (i % 2 ? -50 : 50)
  printf "    {\"piece\": \"straight\", \"length\": 40}\n  ],\n  \"placements\": [\n"
  printf "    {\"kind\": \"return\", \"at\": 4}"
  for (s = 0; s < stations; ++s)
    printf ",\n    {\"kind\": \"station\", \"at\": %d, \"device\": \"%s\", \"slots\": 7}", firstStation + s * stationEvery, (s % 2 ? "glove" : "rocket")
  for (r = 0; r < stretches && r < 40; ++r)
    printf ",\n    {\"kind\": \"gate\", \"at\": %.1f, \"lane\": %.1f, \"value\": %d}", at[r] + stretch + 1, (r % 2 ? -2.2 : 2.2), (r % 3 == 2 ? -2 : 4)
  placed = 0
  for (r = 0; r < rows; ++r) {
    count = int(objects * (r + 1) / rows) - int(objects * r / rows)
    if (count == 0) continue
    kind = (r % 4 == 3) ? "negatives" : "batteries"
    spacing = count > 1 ? stretch / count : 1.25
    printf ",\n    {\"kind\": \"%s\", \"at\": %.1f, \"lane\": %.2f, \"count\": %d, \"spacing\": %.3f}", kind, at[int(r / lanes)], lane[r % lanes], count, spacing
    placed += count
  }
  printf "\n  ],\n  \"finish\": {\"price\": 28, \"bossHealth\": 325, \"damage\": 30}\n}\n"
  if (placed != objects) { print "stress-design.sh: placed " placed " of " objects > "/dev/stderr"; exit 1 }
}'
