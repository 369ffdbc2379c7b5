#!/usr/bin/env bash
# Builds everything, installs the VST3 into ~/.vst3 (replacing an older copy) and renders the
# built-in demo signal through the installed plug-in. Extra arguments go to the render tool,
# for example: ./scripts/run.sh os=4x knob5=20
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/build.sh
build_dir="${VORSK2_BUILD_DIR:-build}"

bundle="$build_dir/Vorsk2_artefacts/Release/VST3/Vorsk2.vst3"
renderer="$build_dir/Vorsk2Render"
installed="$HOME/.vst3/Vorsk2.vst3"

if [ ! -d "$bundle" ] || [ ! -x "$renderer" ]; then
    echo "run.sh: the build did not produce $bundle and $renderer" >&2
    exit 1
fi

# Copy beside the old bundle first, so a failed copy never leaves a half-installed plug-in.
mkdir -p "$HOME/.vst3"
rm -rf "$installed.new"
cp -R "$bundle" "$installed.new"
rm -rf "$installed"
mv "$installed.new" "$installed"
echo "Installed the VST3 plug-in: $installed"

output="$build_dir/vorsk2-demo.wav"
"$renderer" --plugin "$installed" --output "$output" "$@"
echo "Rendered the demo signal through the installed plug-in: $(cd "$(dirname "$output")" && pwd)/$(basename "$output")"
