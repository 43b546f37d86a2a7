# Fixture: the one package build of a test run, `cpack -G DEB` in the build folder.
source "$(dirname "$0")/lib.sh"
build="$1" package_dir="$2"
rm -rf "$package_dir"
cd "$build"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$package_dir"
ls "$package_dir"/*.deb
