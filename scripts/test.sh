#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then
# builds the engine, its tests and the fuzz targets a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs those.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
build="${MIREVAL_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

sanitized="${MIREVAL_SANITIZE_BUILD_DIR:-$build-sanitize}"
MIREVAL_BUILD_DIR="$sanitized" MIREVAL_CMAKE_ARGS="-DMIREVAL_ENGINE_ONLY=ON -DMIREVAL_SANITIZE=ON" \
  bash "$root/scripts/build.sh"
# Allocation-failure tests need a null result from a failed allocation.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp"
(cd "$sanitized" && ctest --output-on-failure -j "$(nproc)" --timeout 900)
