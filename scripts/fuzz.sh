#!/usr/bin/env bash
# Fuzzes the drawing import, the path-data parser and the painter for a bounded time with libFuzzer,
# seeded from the corpus of real drawings (read where it lies) and the small inputs under fuzz/seeds.
# Exits non-zero when an input crashes, trips a sanitizer, exceeds the memory limit or hangs.
# Usage: scripts/fuzz.sh [seconds]   (default 60; DRAWLET_FUZZ_JOBS sets the build's parallelism)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages clang libclang-rt-14-dev

seconds="${1:-60}"
build="$root/build-fuzz"
jobs="${DRAWLET_FUZZ_JOBS:-2}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRAWLET_FUZZ=ON >/dev/null
cmake --build "$build" --target drawlet-import-fuzzer -j"$jobs"

# Inputs the fuzzer finds or grows stay in the build folder, never in the repository.
work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work/found" "$work/artifacts"
corpus="$(head -n1 "$build/fuzz/corpus-dir.txt")"
# Seeds: the small inputs under fuzz/seeds, a folder for each format, and the corpus.
seeds=("$root"/fuzz/seeds/*/)
if [ -d "$corpus" ]; then
    seeds+=("$corpus")
else
    echo "fuzz.sh: no corpus at $corpus; seeding with fuzz/seeds only" >&2
fi

export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches for the life of the process, which the leak checker would report.
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
echo "== Fuzzing the import for ${seconds} s"
"$build/fuzz/drawlet-import-fuzzer" \
    -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=1048576 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/found" "${seeds[@]}"
