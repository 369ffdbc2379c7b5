#!/usr/bin/env bash
# Builds the Windows VST3 with its render tool and host-level tests (scripts/build-windows.sh) and
# runs them under Wine, in a private Wine prefix on a virtual display (Xvfb), against the Linux
# build in build/: both render the same fixed input at every oversampling factor, and each loads
# the state bytes the other saved. Fails, never skips, when Wine or the cross compiler is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

fail() {
    echo "test-windows.sh: $*" >&2
    exit 1
}

linux_build="${VORSK2_BUILD_DIR:-build}"
windows_build="${VORSK2_WINDOWS_BUILD_DIR:-build-windows}"
cases="$root/tests/windows/linux-windows-cases.txt"

# The part that needs a display: run again by xvfb-run below, with the environment set up.
if [ "${1:-}" = --on-display ]; then
    wine64="$VORSK2_WINE64"
    exchange="$VORSK2_LINUX_EXCHANGE"

    echo "== creating the Wine prefix $WINEPREFIX"
    # Wine reports a missing 32-bit part while it sets a prefix up; this build has none, and needs none.
    "$wine64" wineboot --init > "$WINEPREFIX.boot.log" 2>&1 || { cat "$WINEPREFIX.boot.log" >&2; fail "wineboot failed"; }
    "$VORSK2_WINESERVER" -w

    VORSK2_EXCHANGE_DIR="$("$wine64" winepath -w "$exchange")"
    export VORSK2_EXCHANGE_DIR

    echo "== Windows host-level tests under Wine"
    # Stopping the render tool by a POSIX signal is tested on Linux: a Windows process gets none.
    "$wine64" "$windows_build/Vorsk2WindowsHostTests.exe" --gtest_filter='-RenderToolTest.InterruptedRenderLeavesNoFileBehind' \
        || fail "the Windows host-level tests failed under Wine"
    "$VORSK2_WINESERVER" -w
    exit 0
fi

start=$(date +%s)
./scripts/install-deps.sh wine wine64 xvfb xauth || fail "installing Wine and Xvfb failed"
./scripts/build-windows.sh Vorsk2Render Vorsk2WindowsHostTests
built=$(date +%s)

wine64="$(command -v wine64 || dpkg -L wine64 2> /dev/null | grep -m 1 '/wine64$' || true)"
wineserver="$(command -v wineserver || dpkg -L wine64 2> /dev/null | grep -m 1 '/wineserver64$' || true)"
[ -n "$wine64" ] && [ -x "$wine64" ] || fail "the 64-bit Wine loader wine64 was not found (package wine64)"
[ -n "$wineserver" ] && [ -x "$wineserver" ] || fail "wineserver was not found (package wine64)"

# The Linux side of the comparison.
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$linux_build" --parallel "$(nproc)" --target Vorsk2Render Vorsk2StateExchange \
    || fail "building the Linux render tool and state tool failed"
linux_render="$linux_build/Vorsk2Render"
linux_state="$linux_build/tests/windows/Vorsk2StateExchange"

work="$(mktemp -d "${TMPDIR:-/tmp}/vorsk2-windows-tests.XXXXXX")"
export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
cleanup() {
    "$wineserver" -k 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exchange="$work/exchange"
mkdir -p "$exchange" "$work/home"

echo "== Linux renders of the fixed input"
# The demo signal, passed through untouched (Main Power on), is the fixed input both builds render.
HOME="$work/home" "$linux_render" --output "$exchange/input.wav" --float "poweR power=on" os=off > /dev/null \
    || fail "the Linux render tool could not write the fixed input"

last_settings=()
while read -r name rest; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    mapfile -t settings < <(xargs -n 1 <<< "$rest")
    HOME="$work/home" "$linux_render" --input "$exchange/input.wav" --output "$exchange/linux-$name.wav" --float \
        "${settings[@]}" > /dev/null || fail "the Linux render of case $name failed"
    last_settings=("${settings[@]}")
done < "$cases"

# The state the Windows build must load unchanged and save byte for byte from the same settings.
HOME="$work/home" "$linux_state" --save "$exchange/linux-state.bin" "${last_settings[@]}" \
    || fail "the Linux build could not save its state"

VORSK2_WINE64="$wine64" VORSK2_WINESERVER="$wineserver" VORSK2_LINUX_EXCHANGE="$exchange" \
    xvfb-run --auto-servernum --server-args="-screen 0 1600x900x24" "$0" --on-display

echo "== the Windows state through the Linux build"
HOME="$work/home" "$linux_state" --load "$exchange/windows-state.bin" --save "$exchange/windows-state-via-linux.bin" \
    || fail "the Linux build could not load the state the Windows build saved"
cmp "$exchange/windows-state.bin" "$exchange/windows-state-via-linux.bin" \
    || fail "the state the Windows build saved changed on its way through the Linux build"

echo "== where the Windows build put its files in the Wine prefix"
preset="$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Orvanix/Presets/Vorsk2/Default.rcp' | head -n 1)"
settings_file="$WINEPREFIX/drive_c/ProgramData/Vorsk2/Vorsk2.settings"
[ -n "$preset" ] || fail "no default preset below the Wine user's AppData/Roaming/Orvanix/Presets/Vorsk2"
[ -f "$settings_file" ] || fail "no editor settings file at $settings_file"
echo "${preset#"$WINEPREFIX/"}"
echo "${settings_file#"$WINEPREFIX/"}"

finished=$(date +%s)
echo "Windows build $((built - start)) s, Windows tests $((finished - built)) s"
