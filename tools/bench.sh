#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; the figures of
# docs/performance.md come from this script. Extra arguments go to every
# benchmark (for instance --benchmark_repetitions=3).
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

setup_deps
build_dir=build/bench
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DYORVEX_BENCH=ON >/dev/null
cmake --build "$build_dir" -j "$build_jobs"

mkdir -p "$build_dir/results"
for bench in "$build_dir"/bench/*_bench; do
  name=$(basename "$bench")
  echo "== $name"
  "$bench" --benchmark_out="$build_dir/results/$name.json" --benchmark_out_format=json "$@"
done
echo "JSON results in $build_dir/results"
