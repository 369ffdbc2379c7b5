#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 with MinGW-w64 in build-windows/ and delivers the bundle as
# build-windows/Vorsk2.vst3 (the DLL in Contents/x86_64-win/). Extra arguments are CMake targets
# to build as well, e.g. the render tool and the host-level tests that scripts/test-windows.sh runs.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "build-windows.sh: $*" >&2
    exit 1
}

./scripts/install-deps.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev dpkg-dev \
    || fail "installing the cross-build packages failed"

build_dir="${VORSK2_WINDOWS_BUILD_DIR:-build-windows}"
mkdir -p "$build_dir"
build_dir="$(cd "$build_dir" && pwd)"
bundle_name=Vorsk2.vst3
delivered="$build_dir/$bundle_name"
objdump=x86_64-w64-mingw32-objdump

# A failed build must not leave an earlier bundle behind looking like this build's result.
rm -rf "$delivered" "$delivered.partial"

./scripts/build-windows-image-libs.sh "$build_dir/image-libs" || fail "building libpng/libjpeg for Windows failed"

juce_config="$(dpkg -L juce-modules-source | grep -m 1 '/JUCEConfig\.cmake$' || true)"
[ -n "$juce_config" ] || fail "JUCEConfig.cmake not found (package juce-modules-source)"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGWToolchain.cmake" \
    -DVORSK2_WINDOWS_DEPS="$build_dir/image-libs" \
    -DJUCE_DIR="$(dirname "$juce_config")" \
    -DVORSK2_BUILD_BENCHMARKS=OFF || fail "configuring the Windows build failed"

cmake --build "$build_dir" --parallel "${VORSK2_JOBS:-$(nproc)}" --target Vorsk2_VST3 "$@" \
    || fail "the Windows build failed"

built="$build_dir/Vorsk2_artefacts/Release/VST3/$bundle_name"
dll="$built/Contents/x86_64-win/$bundle_name"
[ -f "$dll" ] || fail "the build produced no DLL at $dll"

# The DLL must stand alone on a Windows machine: only system DLLs imported, the VST3 entry points exported.
"$objdump" -p "$dll" > "$build_dir/dll-headers.txt" || fail "$objdump could not read $dll"
grep -q 'file format pei-x86-64' "$build_dir/dll-headers.txt" || fail "$dll is not a 64-bit Windows DLL"
imports="$(awk '/DLL Name:/ { print $3 }' "$build_dir/dll-headers.txt" | sort -u)"
for import in $imports; do
    case "${import,,}" in
        api-ms-win-*|kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll| \
        comdlg32.dll|comctl32.dll|imm32.dll|shlwapi.dll|version.dll|winmm.dll|wininet.dll|ws2_32.dll| \
        wsock32.dll|rpcrt4.dll|msvcrt.dll|dxgi.dll|opengl32.dll|uuid.dll|d2d1.dll|dwrite.dll|dwmapi.dll| \
        crypt32.dll|setupapi.dll|uxtheme.dll|bcrypt.dll|iphlpapi.dll|netapi32.dll|secur32.dll|winspool.drv) ;;
        *) fail "$dll imports $import, which is not a Windows system DLL" ;;
    esac
done
for export in GetPluginFactory InitDll ExitDll; do
    grep -qE "^[[:space:]]*\[ *[0-9]+\][[:space:]]+$export\$" "$build_dir/dll-headers.txt" \
        || fail "$dll does not export $export"
done

# Into place only when complete.
cp -R "$built" "$delivered.partial"
mv "$delivered.partial" "$delivered"

echo "Windows VST3 bundle: $delivered ($(stat -c %s "$dll") bytes; imports: $(echo $imports))"
