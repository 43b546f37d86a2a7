# Fixture: installs the build into a fresh temporary prefix, as a user would with a prefix of choice.
source "$(dirname "$0")/lib.sh"
build="$1" prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix"
