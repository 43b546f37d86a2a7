#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them over the corpus, then the start-up figure; by hand
# only, never by CI.
# Usage: scripts/bench.sh [--repeat N] [CORPUS_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages

build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAWLET_BENCH=ON >/dev/null
cmake --build "$build" --target drawlet-bench drawlet-bench-startup -j"${DRAWLET_BENCH_JOBS:-2}"
QT_QPA_PLATFORM=offscreen "$build/bench/drawlet-bench" "$@"
# The start-up figure, on a drawing of the corpus (drawlet-bench-startup DRAWING for another).
QT_QPA_PLATFORM=offscreen "$build/bench/drawlet-bench-startup"
