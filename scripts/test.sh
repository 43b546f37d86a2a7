#!/usr/bin/env bash
# Builds Drawlet and runs the whole test suite: once as built for use, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what it needs on Debian 12.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages xvfb xauth xdotool x11-utils imagemagick openssl desktop-file-utils appstream lintian dpkg-dev

jobs="$(nproc)"
run_suite() {
    local build="$1"; shift
    cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build" -j"$jobs"
    (cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 600)
}

echo "== Test suite"
run_suite "$root/build-tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DDRAWLET_SANITIZE=ON

echo "== Fuzzing the import for a bounded time"
bash "$root/scripts/fuzz.sh" 60
