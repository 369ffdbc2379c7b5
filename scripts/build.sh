#!/usr/bin/env bash
# Configures and builds in build/: everything (plug-in, tests, benchmarks, render tool), or only
# the targets named with --target NAME. Other arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build_dir="${VORSK2_BUILD_DIR:-build}"
jobs="$(nproc)"

configure_arguments=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
        targets+=(--target "${2:?build.sh: --target needs a target name}")
        shift 2
    else
        configure_arguments+=("$1")
        shift
    fi
done

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${configure_arguments[@]}"
cmake --build "$build_dir" --parallel "$jobs" "${targets[@]}"
