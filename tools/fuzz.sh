#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seed
# corpus in fuzz/corpus/<target>/. Fails on any crash or sanitizer finding.
#
#   bash tools/fuzz.sh              # every target (loader, play, wordlist, sheet), 60 s each
#   FUZZ_SECONDS=300 bash tools/fuzz.sh loader_fuzz
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

seconds=${FUZZ_SECONDS:-60}
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(loader_fuzz play_fuzz wordlist_fuzz sheet_fuzz)
fi

setup_deps
build_dir=$repo_root/build/fuzz
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DYORVEX_FUZZ=ON -DYORVEX_WERROR=ON -DBUILD_TESTING=OFF -DYORVEX_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$build_jobs" --target "${targets[@]}"

# New inputs go to a scratch folder; the committed seeds stay as they are.
work_dir=$(mktemp -d)
on_exit rm -rf "$work_dir"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  log=$build_dir/$target.log
  dict=()
  if [[ -f $repo_root/fuzz/${target%_fuzz}.dict ]]; then
    dict=(-dict="$repo_root/fuzz/${target%_fuzz}.dict")
  fi
  mkdir "$work_dir/$target"
  # A sheet's XML is longer than a word list's few lines.
  max_len=4096
  [[ $target == sheet_fuzz ]] && max_len=16384
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -artifact_prefix="$build_dir/$target-" -print_final_stats=1 "${dict[@]}" \
      "$work_dir/$target" "$repo_root/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target: finding, see $log and $build_dir/$target-*" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$log" || true
done
