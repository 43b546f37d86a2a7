# appstreamcli accepts the installed metainfo, alone and together with the desktop entry and icons
# it refers to; it carries the identity, both languages, the licence and this release.
source "$(dirname "$0")/lib.sh"
need_tool appstreamcli appstream
prefix="$1"
metainfo="$prefix/share/metainfo/$DRAWLET_APP_ID.metainfo.xml"

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the install tree $prefix"

for element in \
    "<id>$DRAWLET_APP_ID</id>" \
    "<name>$DRAWLET_NAME</name>" \
    "<name xml:lang=\"de\">$DRAWLET_NAME</name>" \
    '<summary xml:lang="de">' \
    '<p xml:lang="de">' \
    '<project_license>MIT</project_license>' \
    '<metadata_license>CC0-1.0</metadata_license>' \
    "<release version=\"$DRAWLET_VERSION\" date=\"" \
    '<content_rating type="oars-1.1"' \
    "<developer_name>$DRAWLET_MAKER</developer_name>" \
    "<name>$DRAWLET_MAKER</name>" \
    '<screenshot type="default">' \
    '<url type="homepage">https://'; do
    grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
done
echo "metainfo valid"
