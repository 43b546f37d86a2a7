# The installed MIME package, added to the shared MIME database as a desktop adds it, gives the XML
# drawings, stencils and templates their types by name, and an XML drawing of a name without one its
# type by its root element; each type has an English and a German comment.
source "$(dirname "$0")/lib.sh"
need_tool update-mime-database shared-mime-info
need_tool gio libglib2.0-bin
prefix="$1"
package="$prefix/share/mime/packages/$DRAWLET_APP_ID.xml"
[ -f "$package" ] || fail "no $package"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/mime/packages" "$work/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$package" "$work/data/mime/packages/"
update-mime-database "$work/data/mime" >/dev/null 2>&1 || fail "update-mime-database rejects the package"

drawing='<?xml version="1.0" encoding="utf-8"?><VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core"><Pages/></VisioDocument>'
# file | expected type
cases="
plan.vdx|application/x-visio-xml-drawing
shapes.vsx|application/x-visio-xml-stencil
start.vtx|application/x-visio-xml-template
exported drawing|application/x-visio-xml-drawing
"
while IFS='|' read -r name expected; do
    [ -n "$name" ] || continue
    printf '%s' "$drawing" >"$work/files/$name"
    type="$(XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/data" \
        gio info -a standard::content-type "$work/files/$name" | sed -n 's/^ *standard::content-type: //p')"
    [ "$type" = "$expected" ] || fail "$name is '$type', not $expected"
    echo "$name: $type"
done <<<"$cases"

for type in application/x-visio-xml-drawing application/x-visio-xml-stencil application/x-visio-xml-template; do
    block="$(awk -v type="$type" '$0 ~ "type=\"" type "\"" { inside = 1 } inside { print } /<\/mime-type>/ { inside = 0 }' "$package")"
    grep -q '<comment>' <<<"$block" || fail "$type has no English comment"
    grep -q '<comment xml:lang="de">' <<<"$block" || fail "$type has no German comment"
done
echo "MIME package names the XML drawings"
