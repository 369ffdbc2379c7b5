#!/usr/bin/env bash
# Builds everything and runs every test: the unit and host-level tests, then the same unit
# tests under AddressSanitizer/UBSan and ThreadSanitizer, and a bounded fuzzing run; the Windows
# build's host-level tests run under Wine in between.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/build.sh
build_dir="${VORSK2_BUILD_DIR:-build}"

ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"

./scripts/test-windows.sh

./scripts/sanitize.sh
