#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: once with
# warnings as errors, once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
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
