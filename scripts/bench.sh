#!/usr/bin/env bash
# Builds the benchmark in Release and runs it over the corpus; by hand only, never by CI.
# Usage: scripts/bench.sh [--repeat N] [CORPUS_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages

build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAWLET_BENCH=ON >/dev/null
cmake --build "$build" --target drawlet-bench -j"${DRAWLET_BENCH_JOBS:-2}"
QT_QPA_PLATFORM=offscreen "$build/bench/drawlet-bench" "$@"
