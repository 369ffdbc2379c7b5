#!/usr/bin/env bash
# scripts/run.sh run as a user runs it, on the build folder given as the argument: it says before
# building that the first build takes a while, and "Rendered ..." only after a render, naming
# the file written.
set -uo pipefail
build_dir="$(cd "$1" && pwd)"
run_sh="$(cd "$(dirname "$0")/../.." && pwd)/scripts/run.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" VORSK2_BUILD_DIR="$build_dir"
work="$scratch/work"
mkdir -p "$HOME" "$work"
cd "$work"
rm -f "$build_dir/vorsk2-demo.wav"

failures=0
installed="through the installed plug-in"

# name, exit status, the "Rendered" line expected ("-" for none), then run.sh's arguments
check() {
    local name="$1" expected_status="$2" expected_line="$3"
    shift 3
    local output status
    output="$("$run_sh" "$@" 2>&1)"
    status=$?

    fail() {
        echo "FAIL: $name: $*"
        failures=$((failures + 1))
    }

    [ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"
    [[ "$(head -n 1 <<<"$output")" == *"first build takes a few minutes"* ]] || fail "no word on the build's duration first"

    local rendered
    rendered="$(grep '^Rendered ' <<<"$output")"

    if [ "$expected_line" = - ]; then
        [ -z "$rendered" ] || fail "claims a render: $rendered"
    else
        [ "$rendered" = "$expected_line" ] || fail "\"$rendered\", expected \"$expected_line\""
        [ "$(tail -n 1 <<<"$output")" = "$expected_line" ] || fail "the Rendered line is not the last"
        [ -s "${expected_line##*: }" ] || fail "no file at ${expected_line##*: }"
    fi
}

check help 0 - --help
check list 0 - --list
check "bad setting" 2 - knob99=1
check default 0 "Rendered the demo signal $installed: $build_dir/vorsk2-demo.wav"
check "input and output named" 0 "Rendered $build_dir/vorsk2-demo.wav $installed: $work/other.aiff" \
    --input "$build_dir/vorsk2-demo.wav" --output other.aiff os=2x

if [ "$failures" -gt 0 ]; then
    exit 1
fi

echo "run.sh: every case passed"
