#!/usr/bin/env bash
# Fuzzes the drawing import, the path-data parser and the painter for a bounded time with libFuzzer,
# seeded from the corpus of real drawings (read where it lies) and a few tiny inputs made here.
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
mkdir -p "$work/found" "$work/seeds" "$work/artifacts"
printf '' >"$work/seeds/empty"
printf 'm10 0-10 20h20z' >"$work/seeds/marker-path"
printf 'M0 0 a1 1 0 011 1 q2 2 3 3 t4 4 c1 1 2 2 3 3 s5 5 6 6 z' >"$work/seeds/arc-path"
printf '\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1' >"$work/seeds/ole-signature"
printf 'PK\x03\x04' >"$work/seeds/zip-signature"
# A metafile with a window and a red box.
printf '\x01\x00\x09\x00\x00\x03\x34\x00\x00\x00\x02\x00\x14\x00\x00\x00\x00\x00\x05\x00\x00\x00\x0b\x02\x00\x00\x00\x00\x05\x00\x00\x00\x0c\x02\xf4\x01\xe8\x03\x07\x00\x00\x00\xfc\x02\x00\x00\xff\x00\x00\x00\x00\x00\x04\x00\x00\x00\x2d\x01\x00\x00\x08\x00\x00\x00\xfa\x02\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x04\x00\x00\x00\x2d\x01\x01\x00\x07\x00\x00\x00\x1b\x04\xc8\x00\x2c\x01\x64\x00\x64\x00\x03\x00\x00\x00\x00\x00' >"$work/seeds/metafile-box"
# An enhanced metafile: its header, a red brush, a rectangle and the end.
printf '\x01\x00\x00\x00\x6c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x64\x00\x00\x00\x64\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xec\x09\x00\x00\xec\x09\x00\x00\x20\x45\x4d\x46\x00\x00\x01\x00\xbc\x00\x00\x00\x05\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x07\x00\x00\x38\x04\x00\x00\xfc\x01\x00\x00\x1e\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x60\xc0\x07\x00\x30\x5d\x04\x00\x27\x00\x00\x00\x18\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\xff\x00\x00\x00\x00\x00\x00\x00\x25\x00\x00\x00\x0c\x00\x00\x00\x01\x00\x00\x00\x2b\x00\x00\x00\x18\x00\x00\x00\x0a\x00\x00\x00\x0a\x00\x00\x00\x3c\x00\x00\x00\x28\x00\x00\x00\x0e\x00\x00\x00\x14\x00\x00\x00\x00\x00\x00\x00\x10\x00\x00\x00\x14\x00\x00\x00' >"$work/seeds/enhanced-metafile-box"
printf '<?xml version="1.0"?><VisioDocument><Pages><Page/></Pages></VisioDocument>' >"$work/seeds/vdx-page"
corpus="$(head -n1 "$build/fuzz/corpus-dir.txt")"
seeds=("$work/seeds")
if [ -d "$corpus" ]; then
    seeds+=("$corpus")
else
    echo "fuzz.sh: no corpus at $corpus; seeding with the tiny inputs only" >&2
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
