# desktop-file-validate accepts the installed desktop entry, which carries the program's identity,
# English and German texts, and offers the program for no file (it takes no arguments).
source "$(dirname "$0")/lib.sh"
need_tool desktop-file-validate desktop-file-utils
desktop="$1/share/applications/$DRAWLET_APP_ID.desktop"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"

expect() {
    local value
    value="$(desktop_value "$desktop" "$1")"
    [ "$value" = "$2" ] || fail "$1 is '$value', not '$2'"
}
expect Type Application
expect Name "$DRAWLET_NAME"
expect Icon "$DRAWLET_APP_ID"
expect Exec drawlet
expect Categories "Graphics;Viewer;"
for key in GenericName "GenericName[de]" Comment "Comment[de]"; do
    [ -n "$(desktop_value "$desktop" "$key")" ] || fail "$key is missing"
done
[ "$(desktop_value "$desktop" 'Comment[de]')" != "$(desktop_value "$desktop" Comment)" ] \
    || fail "the German comment is the English one"
[ -z "$(desktop_value "$desktop" MimeType)" ] || fail "the entry offers the program for file types"
case "$(desktop_value "$desktop" Exec)" in *%*) fail "Exec passes arguments" ;; esac
echo "desktop entry valid"
