#!/usr/bin/env bash
# Builds Drawlet (installing what the build needs on Debian 12) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" --target drawlet
exec "$root/build-release/drawlet" "$@"
