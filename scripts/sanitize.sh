#!/usr/bin/env bash
# Instrumented runs of the unit tests: AddressSanitizer + UndefinedBehaviourSanitizer (with a
# bounded libFuzzer run on restored state and preset files) and ThreadSanitizer. They are Debug
# builds, so JUCE's assertions and leaked-object checks run too, and any of them fails the run.
#
#   scripts/sanitize.sh              both, fuzzing for 60 s
#   FUZZ_SECONDS=3600 scripts/sanitize.sh address   a long fuzzing session
set -euo pipefail
cd "$(dirname "$0")/.."

which="${1:-all}"

case "$which" in
    all|address|thread) ;;
    *)
        echo "usage: $0 [all|address|thread]" >&2
        exit 2
        ;;
esac

./scripts/install-deps.sh

fuzz_seconds="${FUZZ_SECONDS:-60}"
jobs="$(nproc)"

# Readable stack traces in reports, also for a failed JUCE assertion (which aborts).
if symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer)"; then
    export ASAN_SYMBOLIZER_PATH="$symbolizer" TSAN_OPTIONS="external_symbolizer_path=$symbolizer ${TSAN_OPTIONS:-}"
fi
export TSAN_OPTIONS="handle_abort=1 ${TSAN_OPTIONS:-}"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
        -DVORSK2_BUILD_TOOLS=OFF -DVORSK2_BUILD_BENCHMARKS=OFF)

if [ "$which" = all ] || [ "$which" = address ]; then
    cmake -S . -B build-asan "${common[@]}" -DVORSK2_SANITIZE=address,undefined -DVORSK2_FUZZ=ON
    cmake --build build-asan --parallel "$jobs" --target Vorsk2Tests Vorsk2StateFuzzer

    echo "== AddressSanitizer + UndefinedBehaviourSanitizer: unit tests"
    ASAN_OPTIONS=detect_leaks=1:handle_abort=1 UBSAN_OPTIONS=print_stacktrace=1 build-asan/tests/Vorsk2Tests

    echo "== libFuzzer: state and preset files, ${fuzz_seconds} s"
    corpus="build-asan/fuzz-corpus"
    mkdir -p "$corpus"
    VORSK2_FUZZ_SEED_DIR="$corpus" build-asan/tests/fuzz/Vorsk2StateFuzzer \
        -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix=build-asan/ "$corpus"
fi

if [ "$which" = all ] || [ "$which" = thread ]; then
    cmake -S . -B build-tsan "${common[@]}" -DVORSK2_SANITIZE=thread
    cmake --build build-tsan --parallel "$jobs" --target Vorsk2Tests

    echo "== ThreadSanitizer: unit tests"
    TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" build-tsan/tests/Vorsk2Tests
fi
