#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; the figures of
# docs/performance.md come from this script. Extra arguments go to every
# benchmark (for instance --benchmark_repetitions=3).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup-deps.sh
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DYORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

mkdir -p "$build/results"
for bench in "$build"/bench/*_bench; do
  name=$(basename "$bench")
  echo "== $name"
  "$bench" --benchmark_out="$build/results/$name.json" --benchmark_out_format=json "$@"
done
echo "JSON results in $build/results"
