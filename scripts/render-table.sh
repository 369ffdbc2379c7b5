#!/usr/bin/env bash
# Renders a fixed table of settings through the built VST3 (every "os", mono and stereo, several
# host rates, knob extremes, both switches, knobs together) into one float WAV file per row, so
# that a change meant to keep the sound can be proved bit-identical against an older build:
#
#   scripts/render-table.sh render build-base /tmp/renders-before   # a build of the older commit
#   scripts/render-table.sh render build      /tmp/renders-after
#   scripts/render-table.sh compare /tmp/renders-before /tmp/renders-after
#
# Each build renders with its own Vorsk2Render and the VST3 it was built with. The input signals
# are made here (python3), the same every time. Renders run in a private HOME, so the plug-in's
# default preset never lands in the user's folder.
set -euo pipefail

usage()
{
    echo "usage: $0 render BUILD_DIR OUTPUT_DIR | compare REFERENCE_DIR OUTPUT_DIR" >&2
    exit 2
}

make_inputs()
{
    python3 - "$1" <<'EOF'
import math, random, struct, sys, wave

folder = sys.argv[1]

def write(name, rate, channels, seconds=0.75):
    rng = random.Random(7)
    frames = bytearray()
    n = int(rate * seconds)
    for i in range(n):
        t = i / rate
        beat = t % 0.25
        kick = math.sin(2 * math.pi * (45 + 120 * math.exp(-beat * 30)) * beat) * math.exp(-beat * 9)
        snare = (rng.random() * 2 - 1) * math.exp(-((t + 0.125) % 0.25) * 25) * 0.5
        tone = 0.2 * math.sin(2 * math.pi * 3300 * t) + 0.15 * math.sin(2 * math.pi * 14500 * t)
        for channel in range(channels):
            side = 0.3 * math.sin(2 * math.pi * (210 + 90 * channel) * t) * (1 if channel == 0 else -1)
            value = 0.85 * max(-1.0, min(1.0, 0.6 * kick + snare + tone + side))
            frames += struct.pack('<i', int(round(value * 8388607)))[:3]
    with wave.open(f'{folder}/{name}.wav', 'wb') as file:
        file.setnchannels(channels)
        file.setsampwidth(3)
        file.setframerate(rate)
        file.writeframes(bytes(frames))

for rate in (22050, 44100, 48000, 96000, 192000):
    write(f'mono{rate}', rate, 1)
    write(f'stereo{rate}', rate, 2)
EOF
}

# One row per line: a name, then the settings (id=value, ';' between them; '-' for none).
settings_rows()
{
    cat <<'EOF'
defaults -
bypassed poweR power=1
h1h2 H1H2 power=1;knob4=1.5
dry-only knob1=0
half-wet knob1=50
input-min knob2=-48
input-max knob2=24
mudcut-max knob3=80
mudcut-mid knob3=47.5
heat-max knob4=2
heat-min-on knob4=1.0001
heat-max-h1h2 knob4=2;H1H2 power=1
pop-max knob5=36
pop-zero knob5=0
pop-three knob5=3
crush-max knob6=10
crush-mid knob6=5
output-min knob7=-100
output-mid knob7=-30
boom-max knob8=20
boom-zero knob8=0
thump-max knob9=2.5
thump-min-on knob9=1.0001
thump-mid knob9=1.7
airz-max knob10=3.6
airz-mid knob10=2
width-min knob11=1
width-max knob11=3.6
width-mid knob11=1.6
all-mid knob1=50;knob2=-12;knob3=50;knob4=1.5;knob5=13;knob6=5;knob7=-20;knob8=0;knob9=1.75;knob10=2.3;knob11=2.9
all-max knob1=100;knob2=24;knob3=80;knob4=2;knob5=36;knob6=10;knob7=0;knob8=20;knob9=2.5;knob10=3.6;knob11=3.6;H1H2 power=1
all-min knob1=0;knob2=-48;knob3=20;knob4=1;knob5=-10;knob6=0;knob7=-100;knob8=-20;knob9=1;knob10=1;knob11=1
drum-bus knob2=6;knob4=1.3;knob5=20;knob6=7;knob8=-6;knob9=2.2;knob10=3;knob11=2.6
EOF
}

# Rows rendered at the other host rates too.
rate_rows="defaults all-mid all-max drum-bus h1h2 airz-max"

render()
{
    local build output
    build="$(cd "$1" && pwd)"
    mkdir -p "$2"
    output="$(cd "$2" && pwd)"

    local renderer="$build/Vorsk2Render"
    local plugin="$build/Vorsk2_artefacts/Release/VST3/Vorsk2.vst3"
    [ -x "$renderer" ] && [ -d "$plugin" ] || { echo "$0: no Vorsk2Render and VST3 in $build" >&2; exit 1; }

    # Global, so the exit trap still sees it.
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/inputs" "$work/home"
    make_inputs "$work/inputs"

    local jobs="$work/jobs"
    : > "$jobs"

    while read -r name settings; do
        for layout in mono stereo; do
            for rate in 22050 44100 48000 96000 192000; do
                [ "$rate" = 48000 ] || [[ " $rate_rows " == *" $name "* ]] || continue
                for os in off 2x 4x 8x; do
                    printf '%s\t%s\t%s\n' "$layout$rate-os$os-$name" "$work/inputs/$layout$rate.wav" "os=$os;$settings" >> "$jobs"
                done
            done
        done
    done < <(settings_rows)

    # Block sizes other than the default, where blocks are sliced and ramps cross block edges.
    for block in 64 4096; do
        for os in off 8x; do
            printf '%s\t%s\t%s\t%s\n' "stereo48000-os$os-all-mid-block$block" "$work/inputs/stereo48000.wav" \
                "os=$os;$(settings_rows | awk '$1 == "all-mid" { print $2 }')" "$block" >> "$jobs"
        done
    done

    export VORSK2_RENDERER="$renderer" VORSK2_PLUGIN="$plugin" VORSK2_OUTPUT="$output" HOME="$work/home"

    # shellcheck disable=SC2016
    tr '\n' '\0' < "$jobs" | xargs -0 -n 1 -P "${RENDER_JOBS:-4}" bash -c '
        IFS=$'"'"'\t'"'"' read -r name input settings block <<< "$1"
        arguments=()
        IFS=";" read -r -a list <<< "$settings"
        for setting in "${list[@]}"; do
            [ "$setting" = "-" ] || arguments+=("$setting")
        done
        "$VORSK2_RENDERER" --plugin "$VORSK2_PLUGIN" --float --block-size "${block:-512}" \
            --input "$input" --output "$VORSK2_OUTPUT/$name.wav" "${arguments[@]}" > /dev/null \
            || { echo "render failed: $name" >&2; exit 255; }
    ' render-row

    echo "rendered $(wc -l < "$jobs") rows into $output"
}

compare()
{
    local reference="$1" output="$2" total=0 differing=0

    for file in "$reference"/*.wav; do
        total=$((total + 1))
        if ! cmp -s "$file" "$output/$(basename "$file")"; then
            echo "differs: $(basename "$file")"
            differing=$((differing + 1))
        fi
    done

    local extra
    extra=$(comm -13 <(cd "$reference" && ls) <(cd "$output" && ls) | wc -l)
    echo "$((total - differing)) of $total renders bit-identical; $extra renders without a reference"
    [ "$total" -gt 0 ] && [ "$differing" -eq 0 ] && [ "$extra" -eq 0 ]
}

[ $# -eq 3 ] || usage

case "$1" in
    render) render "$2" "$3" ;;
    compare) compare "$2" "$3" ;;
    *) usage ;;
esac
