# A multi-page drawing as one PDF: a page for each drawing page at that page's own size, text a
# reader finds, and shapes and metafile pictures as vectors, not pictures of them.
source "$(dirname "$0")/../install/lib.sh"
need_tool pdfinfo poppler-utils
need_tool pdftotext poppler-utils
need_tool pdfimages poppler-utils
render="$1" corpus="$2"
need_corpus "$corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pdf="$work/drawing.pdf"

# A stencil's masters as pages of their own sizes.
"$render" --format pdf "$corpus/asposenet-Drawing1.vsx" "$pdf" || fail "drawlet-render failed"
info="$(pdfinfo -l 100 "$pdf")"
[ "$(awk '/^Pages:/ { print $2 }' <<<"$info")" = 4 ] || fail "not 4 pages: $info"
sizes="$(awk '/^Page +[0-9]+ size:/ { printf "%s %sx%s\n", $2, $4, $6 }' <<<"$info")"
expected="1 288x288
2 216x216
3 216x216
4 216x216"
[ "$sizes" = "$expected" ] || fail "page sizes differ:
$(diff <(echo "$expected") <(echo "$sizes") || true)"
# The list has two header lines; a vector drawing adds no image below them.
images="$(pdfimages -list "$pdf" | tail -n +3)"
[ -z "$images" ] || fail "the drawing's shapes went in as pictures: $images"

# A drawing of six A4 pages, each with its own words.
"$render" --format pdf "$corpus/groupdocs-sample.vdx" "$work/pages.pdf" || fail "drawlet-render failed"
info="$(pdfinfo -l 100 "$work/pages.pdf")"
[ "$(awk '/^Pages:/ { print $2 }' <<<"$info")" = 6 ] || fail "not 6 pages: $info"
[ "$(awk '/^Page +[0-9]+ size:/ { print $4 "x" $6 }' <<<"$info" | sort -u)" = 595x842 ] \
    || fail "not all pages A4: $info"
pdftotext -f 3 -l 3 "$work/pages.pdf" - | grep -q "Visible-Page-3" || fail "page 3 holds no searchable 'Visible-Page-3'"
pdftotext -f 6 -l 6 "$work/pages.pdf" - | grep -q "Visible-Page-6" || fail "page 6 holds no searchable 'Visible-Page-6'"

# An embedded object's metafile preview is drawn as vectors too: only the small bitmaps the
# metafile itself holds go in as images, not a picture of the whole preview at the PDF's resolution.
"$render" --format pdf "$corpus/asposenet-OLE-Objects-Drawing1.vsdx" "$work/objects.pdf" >/dev/null \
    || fail "drawlet-render failed on the embedded objects"
largest="$(pdfimages -list "$work/objects.pdf" | tail -n +3 | awk '{ side = $4 > $5 ? $4 : $5; if (side > max) max = side } END { print max + 0 }')"
[ "$largest" -le 64 ] || fail "a metafile went in as a picture $largest pixels a side"
echo "pages at their sizes, text searchable, no pictures; metafiles as vectors"
