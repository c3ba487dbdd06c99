#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seed
# corpus in fuzz/corpus/<target>/. Fails on any crash or sanitizer finding.
#
#   bash tools/fuzz.sh              # every target, 60 s each
#   FUZZ_SECONDS=300 bash tools/fuzz.sh loader_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${FUZZ_SECONDS:-60}
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(loader_fuzz play_fuzz)
fi

build=$root/build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DYORVEX_FUZZ=ON -DYORVEX_WERROR=ON -DBUILD_TESTING=OFF -DYORVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "== $target for ${seconds}s"
  log="$build/$target.log"
  dict=()
  if [[ -f "$root/fuzz/${target%_fuzz}.dict" ]]; then
    dict=(-dict="$root/fuzz/${target%_fuzz}.dict")
  fi
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -artifact_prefix="$build/$target-" -print_final_stats=1 "${dict[@]}" \
      "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target: finding, see $log and $build/$target-*" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$log" || true
  rm -rf "$work"
  trap - EXIT
done
