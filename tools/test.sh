#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: once with
# warnings as errors, once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then the Debian package, each fuzz target for a bounded time, and the
# Windows build under Wine.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

setup_deps

for preset in ci asan; do
  echo "== $preset build"
  build_preset "$preset"
  ctest --preset "$preset" -j "$build_jobs"
done

echo "== Debian package"
bash tools/test-package.sh

echo "== fuzz"
bash tools/fuzz.sh

# The Windows build runs wherever its cross compiler is present, and always in CI.
if [[ ${CI:-} == true ]] || command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "== Windows build under Wine"
  bash tests/windows/run.sh
fi
