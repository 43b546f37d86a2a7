# Shared by the install checks and the command-line programs' checks: how a check fails or skips,
# and the files an install must hold. A check skips only for what this machine cannot do; a missing
# tool fails it, as the test command (scripts/test.sh) installs every tool a check needs.
# The identity (DRAWLET_APP_ID, DRAWLET_NAME, DRAWLET_MAKER, DRAWLET_VERSION, DRAWLET_PACKAGE) comes
# from CMake.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need_tool() { command -v "$1" >/dev/null 2>&1 || fail "$1 is not installed: install the Debian package $2 (scripts/test.sh does)"; }

# ldconfig lives in sbin, which an ordinary user's PATH may lack.
PATH="$PATH:/usr/sbin:/sbin"

DRAWLET_ICON_SIZES=(16 24 32 48 64 96 128 256)

# Every file an install puts in place, relative to the prefix.
installed_files() {
    echo bin/drawlet
    echo bin/drawlet-render
    echo bin/drawlet-thumbnailer
    echo share/thumbnailers/drawlet.thumbnailer
    echo "share/mime/packages/$DRAWLET_APP_ID.xml"
    echo "share/dbus-1/services/$DRAWLET_APP_ID.service"
    echo "share/applications/$DRAWLET_APP_ID.desktop"
    echo "share/metainfo/$DRAWLET_APP_ID.metainfo.xml"
    local size
    for size in "${DRAWLET_ICON_SIZES[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/$DRAWLET_APP_ID.png"
    done
    echo "share/icons/hicolor/scalable/apps/$DRAWLET_APP_ID.svg"
    echo "share/doc/$DRAWLET_PACKAGE/copyright"
    echo "share/doc/$DRAWLET_PACKAGE/changelog.gz"
    echo share/man/man1/drawlet.1.gz
    echo share/man/man1/drawlet-render.1.gz
    echo share/man/man1/drawlet-thumbnailer.1.gz
}

# The value of KEY in the [Desktop Entry] group of a desktop file, or nothing.
desktop_value() {
    awk -F= -v key="$2" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# The corpus folder given to a check, which skips without it, or fails where the build requires the
# corpus (DRAWLET_CORPUS_REQUIRED=1, set by CMake under DRAWLET_REQUIRE_CORPUS).
need_corpus() {
    [ -d "$1" ] && return 0
    [ "${DRAWLET_CORPUS_REQUIRED:-0}" = 1 ] && fail "the corpus $1 is absent (DRAWLET_CORPUS_DIR)"
    skip "the corpus $1 is absent (DRAWLET_CORPUS_DIR)"
}

# The types the program opens: the shared MIME database's Visio types and our own XML ones.
DRAWLET_MIME_TYPES=(
    application/vnd.visio
    application/vnd.ms-visio.drawing.main+xml application/vnd.ms-visio.drawing.macroEnabled.main+xml
    application/vnd.ms-visio.template.main+xml application/vnd.ms-visio.template.macroEnabled.main+xml
    application/vnd.ms-visio.stencil.main+xml application/vnd.ms-visio.stencil.macroEnabled.main+xml
    application/x-visio-xml-drawing application/x-visio-xml-stencil application/x-visio-xml-template
)

# The value of KEY in GROUP of a desktop-style file, or nothing.
group_value() {
    awk -F= -v group="[$2]" -v key="$3" '/^\[/ { in_group = ($0 == group) } in_group && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# Fails unless the ;-separated list VALUE holds every one of the program's types.
expect_every_type() {
    local what="$1" value="$2" type
    for type in "${DRAWLET_MIME_TYPES[@]}"; do
        case ";$value" in *";$type;"*) ;; *) fail "$what does not offer $type" ;; esac
    done
}
