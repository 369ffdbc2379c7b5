#!/usr/bin/env bash
# Redraws docs/editor.png: opens the editor in a real window on a virtual X display (Xvfb)
# and saves what the screen shows. Run it after changing the editor, its controls or the artwork.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build_dir="${VORSK2_BUILD_DIR:-build}"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi

cmake --build "$build_dir" --target Vorsk2Screenshot --parallel "$(nproc)"

# A private home, so the run leaves no preset folder or settings behind.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

HOME="$home" xvfb-run --auto-servernum --server-args="-screen 0 1280x600x24" \
    "$build_dir/tools/screenshot/Vorsk2Screenshot" docs/editor.png
