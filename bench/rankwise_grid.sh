#!/bin/sh
# Times Fit/Rankwise in the program on samples of the grid bench: each sample
# (law/parameters/seed, as bench_grid names them) is written with
# bench_grid's GRID_SAMPLE_FILE, then opened by the long-calculation
# scenario (ORVANTA_LONG_DATA) under a virtual display, which prints the
# time Rankwise took.
#
#   bench/rankwise_grid.sh [-n 1000000] [-c 0,1] weibull/k2_loc10/seed1 gamma/k20/seed5 ...
#
# With -z the samples are the law zoo's, as bench_zoo names them
# (shape/change/seed[/moved], e.g. mixture/pile-at-minimum/30/moved).
#
# Needs the release build in build/release (bench_grid or bench_zoo, and
# scenario_tests).
set -eu
n=1000000
cores=0,1
zoo=0
while getopts n:c:z opt; do
  case $opt in
    n) n=$OPTARG ;;
    c) cores=$OPTARG ;;
    z) zoo=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/release/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for sample in "$@"; do
  file=$work/sample.txt
  if [ "$zoo" = 1 ]; then
    ZOO_SAMPLE_FILE=$file "$bin/bench_zoo" --benchmark_filter="^Pipeline/$sample/$n/" >/dev/null 2>&1 || true
  else
    GRID_SAMPLE_FILE=$file "$bin/bench_grid" --benchmark_filter="^Pipeline/$sample/$n/" >/dev/null 2>&1 || true
  fi
  if [ ! -s "$file" ]; then
    echo "$sample: no such sample" >&2
    exit 1
  fi
  seconds=$(ORVANTA_LONG_DATA=$file taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin/scenario_tests" --gtest_filter='LongCalculationScenario.*' 2>&1 |
    sed -n 's/^Rankwise on [0-9]* values: \([0-9.]*\) s$/\1/p')
  echo "$sample $n: ${seconds:-failed} s"
  rm -f "$file"
done
