# desktop-file-validate accepts the installed desktop entry, which carries the program's identity,
# English and German texts, is started by the session bus (its D-Bus service file names the
# installed program by its absolute path), and offers the program for every Visio type, the
# thumbnailer entry too. The command line stays ignored: Exec passes no arguments.
source "$(dirname "$0")/lib.sh"
need_tool desktop-file-validate desktop-file-utils
prefix="$1"
desktop="$prefix/share/applications/$DRAWLET_APP_ID.desktop"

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
expect DBusActivatable true
for key in GenericName "GenericName[de]" Comment "Comment[de]"; do
    [ -n "$(desktop_value "$desktop" "$key")" ] || fail "$key is missing"
done
[ "$(desktop_value "$desktop" 'Comment[de]')" != "$(desktop_value "$desktop" Comment)" ] \
    || fail "the German comment is the English one"
case "$(desktop_value "$desktop" Exec)" in *%*) fail "Exec passes arguments" ;; esac
expect_every_type "the desktop entry" "$(desktop_value "$desktop" MimeType)"
expect_every_type "the thumbnailer entry" \
    "$(group_value "$prefix/share/thumbnailers/drawlet.thumbnailer" "Thumbnailer Entry" MimeType)"

service="$prefix/share/dbus-1/services/$DRAWLET_APP_ID.service"
[ "$(group_value "$service" "D-BUS Service" Name)" = "$DRAWLET_APP_ID" ] || fail "the D-Bus service is not named $DRAWLET_APP_ID"
[ "$(group_value "$service" "D-BUS Service" Exec)" = "$(cd "$prefix" && pwd)/bin/drawlet" ] \
    || fail "the D-Bus service starts '$(group_value "$service" "D-BUS Service" Exec)', not the installed program"
echo "desktop entry and D-Bus service valid"
