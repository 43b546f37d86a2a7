# A multi-page drawing as one PDF: a page for each drawing page at that page's own size (squares,
# landscape Letter, a tiny one), text a reader finds, and shapes and metafile pictures as vectors,
# not pictures of them.
source "$(dirname "$0")/../install/lib.sh"
need_tool pdfinfo poppler-utils
need_tool pdftotext poppler-utils
need_tool pdfimages poppler-utils
render="$1" corpus="$2"
need_corpus "$corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pdf="$work/drawing.pdf"

"$render" --format pdf "$corpus/asposejava-Drawing.vdx" "$pdf" || fail "drawlet-render failed"
info="$(pdfinfo -l 100 "$pdf")"
[ "$(awk '/^Pages:/ { print $2 }' <<<"$info")" = 10 ] || fail "not 10 pages: $info"
sizes="$(awk '/^Page +[0-9]+ size:/ { printf "%s %sx%s\n", $2, $4, $6 }' <<<"$info")"
expected="1 288x288
2 792x612
3 216x216
4 288x288
5 792x612
6 792x612
7 36x36
8 216x216
9 216x216
10 216x216"
[ "$sizes" = "$expected" ] || fail "page sizes differ:
$(diff <(echo "$expected") <(echo "$sizes") || true)"

pdftotext -f 5 -l 5 "$pdf" - | grep -q "Company Name" || fail "page 5 holds no searchable 'Company Name'"
pdftotext -f 8 -l 8 "$pdf" - | grep -q "text block" || fail "page 8 holds no searchable 'text block'"
# The list has two header lines; a vector drawing adds no image below them.
images="$(pdfimages -list "$pdf" | tail -n +3)"
[ -z "$images" ] || fail "the drawing's shapes went in as pictures: $images"

# An embedded object's metafile preview is drawn as vectors too: only the small bitmaps the
# metafile itself holds go in as images, not a picture of the whole preview at the PDF's resolution.
"$render" --format pdf "$corpus/asposenet-OLE-Objects-Drawing1.vsdx" "$work/objects.pdf" >/dev/null \
    || fail "drawlet-render failed on the embedded objects"
largest="$(pdfimages -list "$work/objects.pdf" | tail -n +3 | awk '{ side = $4 > $5 ? $4 : $5; if (side > max) max = side } END { print max + 0 }')"
[ "$largest" -le 64 ] || fail "a metafile went in as a picture $largest pixels a side"
echo "10 pages at their sizes, text searchable, no pictures; metafiles as vectors"
