#!/usr/bin/env bash
# Runs the whole suite (scripts/test) with every processor kept busy three
# times over by stress-ng beside it, as on a machine shared with other work,
# and prints the suite's time and the load average it ran at. A suite that
# passes only on a quiet machine fails here. Not part of scripts/test.
#   bench/suite/underLoad.sh [workers per processor, 3 by default]
#
# Measured from fresh clones on 16 processors beside 48 workers, load
# averages (1 min) 57-118: 10-16 min to the end-to-end stage (build, native
# tests, structure, types, unit tests), then about 15 min for the four
# end-to-end runs, the Chromium pages finishing beside them. The whole has
# not yet passed under this load: each of two runs met end-to-end failures.
# A third, once those were mended: 24 min in all beside 48 workers, load
# averages 42-93 (about 60 most of the time); everything passed (native,
# structure, types, 4,112 unit tests, 190 Chromium pages, 64 of the 65
# end-to-end files) but one case of the template library file, whose saved
# template was not listed after its Save was pressed.
#
set -uo pipefail
cd "$(dirname "$0")/../.."
command -v stress-ng >/dev/null || { echo "underLoad: stress-ng is missing (apt-get install stress-ng)"; exit 1; }
per_cpu=${1:-3}
workers=$((per_cpu * $(nproc)))
# Bounded in time, so a suite that hangs cannot leave the load running.
stress-ng --cpu "$workers" --timeout 150m --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null' EXIT
# A fresh clone has no build folder until scripts/test makes one.
mkdir -p build
(while sleep 60; do cut -d' ' -f1 /proc/loadavg; done) >build/underLoad-loads.txt &
sampler=$!
trap 'kill "$stress" "$sampler" 2>/dev/null' EXIT
start=$(date +%s)
scripts/test
status=$?
kill "$sampler" 2>/dev/null
minutes=$((($(date +%s) - start) / 60))
echo "underLoad: scripts/test ended with $status after $minutes min beside $workers stress-ng workers; load averages (1 min, every minute): $(paste -sd' ' build/underLoad-loads.txt)"
exit $status
