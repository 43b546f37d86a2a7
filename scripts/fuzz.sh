#!/usr/bin/env bash
# Fuzzes the control's readers and its painter with libFuzzer for a bounded time, one target after
# another, each from its own seeds (fuzz/seeds/TARGET) with its own dictionary (fuzz/dictionaries) and
# input size cap; the import and the content reader also take the corpus drawings within their cap,
# read where they lie.
# Exits non-zero when an input crashes, trips a sanitizer, exceeds the memory limit or hangs.
# Usage: scripts/fuzz.sh [seconds [target...]]
#   seconds: shared among the targets by their weights (default 60); targets: all when none is named.
#   DRAWLET_FUZZ_JOBS sets the build's parallelism.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages clang libclang-rt-14-dev

# name: weight (share of the time), cap on an input's bytes, seconds an input may take.
# The import reads whole drawings through libvisio and is slow per input, so it gets the most time.
declare -A weight=([import]=10 [paint]=6 [wmf]=4 [emf]=4 [ole-preview]=3 [svg-path]=3 [content]=4 [theme]=3)
declare -A max_len=([import]=65536 [paint]=4096 [wmf]=8192 [emf]=8192 [ole-preview]=8192 [svg-path]=512
    [content]=65536 [theme]=16384)
declare -A timeout=([import]=25 [paint]=10 [wmf]=10 [emf]=10 [ole-preview]=10 [svg-path]=10 [content]=10
    [theme]=10)
all=(import paint wmf emf ole-preview svg-path content theme)

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
total_weight=0
for target in "${targets[@]}"; do
    if [ -z "${weight[$target]:-}" ]; then
        echo "fuzz.sh: no target '$target' (targets: ${all[*]})" >&2
        exit 2
    fi
    total_weight=$((total_weight + weight[$target]))
done

build="$root/build-fuzz"
jobs="${DRAWLET_FUZZ_JOBS:-2}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRAWLET_FUZZ=ON >/dev/null
binaries=()
for target in "${targets[@]}"; do
    binaries+=("drawlet-$target-fuzzer")
done
cmake --build "$build" -j"$jobs" --target "${binaries[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches for the life of the process, which the leak checker would report.
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Damaged input makes Qt warn at every turn (invalid path points, pen widths); printing that costs
# the small targets much of their speed and says nothing a crash report would not.
export QT_LOGGING_RULES="*.debug=false;*.warning=false"

# Inputs the fuzzer finds or grows stay in the build folder, never in the repository.
work="$build/fuzz-run"
rm -rf "$work"
corpus="$(head -n1 "$build/fuzz/corpus-dir.txt")"
failed=()
for target in "${targets[@]}"; do
    share=$((seconds * weight[$target] / total_weight))
    [ "$share" -ge 1 ] || share=1
    mkdir -p "$work/$target/found" "$work/$target/artifacts"
    extra=()
    # Painting reads its bytes as numbers and choices, which have no words to suggest.
    if [ -f "$root/fuzz/dictionaries/$target.dict" ]; then
        extra+=("-dict=$root/fuzz/dictionaries/$target.dict")
    fi
    if [ "$target" = import ] || [ "$target" = content ]; then
        if [ -d "$corpus" ]; then
            find "$corpus" -maxdepth 1 -type f -size -"$((max_len[$target] + 1))"c ! -name '*.md' -print |
                sort | paste -sd, >"$work/$target/corpus-seeds"
            if [ -s "$work/$target/corpus-seeds" ]; then
                extra+=("-seed_inputs=@$work/$target/corpus-seeds")
            fi
        else
            echo "fuzz.sh: no corpus at $corpus; seeding $target with its own seeds only" >&2
        fi
    fi
    echo "== Fuzzing $target for ${share} s"
    if ! "$build/fuzz/drawlet-$target-fuzzer" \
        -max_total_time="$share" -max_len="${max_len[$target]}" -timeout="${timeout[$target]}" \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$target/artifacts/" "${extra[@]}" \
        "$work/$target/found" "$root/fuzz/seeds/$target"; then
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]} (inputs under $work/TARGET/artifacts)" >&2
    exit 1
fi
