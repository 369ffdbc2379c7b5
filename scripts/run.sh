#!/usr/bin/env bash
# Builds the plug-in and the render tool, installs the VST3 into ~/.vst3 (replacing an older
# copy) and renders the built-in demo signal through the installed plug-in. Extra arguments go
# to the render tool, for example: ./scripts/run.sh os=4x knob5=20
# Paths among them are taken from the folder run.sh is called from.
set -euo pipefail
caller_dir="$PWD"
cd "$(dirname "$0")/.."

echo "Building the plug-in and the render tool (the first build takes a few minutes)..."
./scripts/build.sh --target Vorsk2_VST3 --target Vorsk2Render
build_dir="$(cd "${VORSK2_BUILD_DIR:-build}" && pwd)"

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

# What the render tool makes of the arguments: whether it renders, from what, and to where.
output="$build_dir/vorsk2-demo.wav"
input=""
renders=true
option=""
for argument in "$@"; do
    case "$option" in
        -o | --output) output="$argument" ;;
        -i | --input) input="$argument" ;;
    esac
    if [ -n "$option" ]; then
        option=""
        continue
    fi
    case "$argument" in
        -h | --help | --list) renders=false ;;
        -o | --output | -i | --input | -p | --preset | --plugin | --block-size) option="$argument" ;;
    esac
done

cd "$caller_dir"
"$renderer" --plugin "$installed" --output "$output" "$@"

if [ "$renders" = true ]; then
    written="$(cd "$(dirname "$output")" && pwd)/$(basename "$output")"
    echo "Rendered ${input:-the demo signal} through the installed plug-in: $written"
fi
