#!/usr/bin/env bash
# Builds Drawlet and runs the whole test suite: once as built for use, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what it needs on Debian 12.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
# Every tool a test runs is installed here, so that no test skips for a missing one.
ensure_packages xvfb xauth xdotool x11-utils imagemagick openssl libssl3 desktop-file-utils appstream lintian dpkg-dev \
    poppler-utils shared-mime-info qt6-translations-l10n python3 dbus-daemon libglib2.0-bin

jobs="$(nproc)"
# run_suite BUILD_DIR "CTEST ARGS" CMAKE ARGS...
run_suite() {
    local build="$1" ctest_args="$2"; shift 2
    cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build" -j"$jobs"
    # shellcheck disable=SC2086
    (cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 600 $ctest_args)
}

echo "== Test suite"
run_suite "$root/build-tests" "" -DCMAKE_BUILD_TYPE=Release -DDRAWLET_REQUIRE_CORPUS=ON

# Line tables are enough for the sanitizers' stack traces and keep the second build quick. The
# package checks need no second run: they look at files, not at memory.
echo "== Test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite "$root/build-asan" "-E ^install\." -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DDRAWLET_SANITIZE=ON -DDRAWLET_REQUIRE_CORPUS=ON

echo "== Fuzzing the readers and the painter for a bounded time"
bash "$root/scripts/fuzz.sh" 60
