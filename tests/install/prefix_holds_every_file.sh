# An install holds the programs, the desktop entry, the metainfo, the thumbnailer entry, every icon
# at its size, and the Debian documents; the desktop entry and the metainfo name what is installed
# beside them.
source "$(dirname "$0")/lib.sh"
prefix="$1"

while read -r file; do
    [ -f "$prefix/$file" ] || fail "missing $file"
done < <(installed_files)

for program in drawlet drawlet-render drawlet-thumbnailer; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# A PNG's width and height are the big-endian numbers at bytes 16 to 23.
for size in "${DRAWLET_ICON_SIZES[@]}"; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$DRAWLET_APP_ID.png"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    read -r width height < <(od -An -j16 -N8 --endian=big -tu4 "$icon")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x$height, not ${size}x$size"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$DRAWLET_APP_ID.svg" || fail "the scalable icon is no SVG"

desktop="$prefix/share/applications/$DRAWLET_APP_ID.desktop"
[ "$(desktop_value "$desktop" Icon)" = "$DRAWLET_APP_ID" ] || fail "the desktop entry's icon is not the application id"
exec_name="$(desktop_value "$desktop" Exec)"
[ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed"

metainfo="$prefix/share/metainfo/$DRAWLET_APP_ID.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$DRAWLET_APP_ID.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch the installed desktop entry"
grep -q "<binary>$exec_name</binary>" "$metainfo" || fail "the metainfo does not name the installed program"
for document in "share/doc/$DRAWLET_PACKAGE/changelog.gz" share/man/man1/drawlet{,-render,-thumbnailer}.1.gz; do
    gzip -t "$prefix/$document" || fail "$document is not gzip"
done
echo "all $(installed_files | wc -l) files in place"
