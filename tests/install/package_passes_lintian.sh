# lintian, Debian's package checker, finds no error in the package; its warnings are shown.
source "$(dirname "$0")/lib.sh"
need_tool lintian lintian
package_dir="$1"
deb="$package_dir/${DRAWLET_PACKAGE}_${DRAWLET_VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no package $deb"

# Exit code 2 means tags at error level; anything else but 0 means lintian could not check.
status=0
report="$(lintian --tag-display-limit 0 "$deb" 2>&1)" || status=$?
echo "$report"
[ "$status" -eq 0 ] || [ "$status" -eq 2 ] || fail "lintian could not check the package (exit code $status)"
if grep -q '^E: ' <<<"$report"; then
    fail "lintian raises errors"
fi
