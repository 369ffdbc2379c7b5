#!/usr/bin/env bash
# Redraws every image in resources/ and docs/artwork-contact-sheet.png with the generator in
# tools/artwork. The generator is built on its own, so the artwork can be redrawn whatever state
# the plug-in's build is in. Needs cmake, a C++17 compiler, Debian's JUCE and libpng.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORSK2_ARTWORK_BUILD_DIR:-${TMPDIR:-/tmp}/vorsk2-artwork-build}"
font="$root/resources/Techovier Bold.otf"

# The typeface is Play Bold from Debian's fonts-play, committed unmodified under the plug-in's name.
if [[ ! -f "$font" ]]; then
    source_font=/usr/share/fonts/opentype/play/Play-Bold.otf
    if [[ ! -f "$source_font" ]]; then
        echo "missing $source_font: apt-get install fonts-play" >&2
        exit 1
    fi
    cp "$source_font" "$font"
fi

mkdir -p "$build/top"
cat > "$build/top/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.22)
project(Vorsk2ArtworkBuild LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
find_package(JUCE CONFIG REQUIRED)
add_subdirectory("$root/tools/artwork" artwork)
CMAKE

generator=()
if command -v ninja > /dev/null; then
    generator=(-G Ninja)
fi

start=$(date +%s)
cmake -S "$build/top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target Vorsk2Artwork -j "$(nproc)"
built=$(date +%s)

mkdir -p "$root/docs"
"$build/artwork/Vorsk2Artwork_artefacts/Release/Vorsk2Artwork" "$root/resources" "$root/docs/artwork-contact-sheet.png"
finished=$(date +%s)

echo "built the generator in $((built - start)) s, drew the artwork in $((finished - built)) s"
