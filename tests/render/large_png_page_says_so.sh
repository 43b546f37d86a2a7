# A PNG page past the pixel limit is written smaller, and standard error says so with the
# resolution it got; a page within the limit is written at its size without a word.
source "$(dirname "$0")/../install/lib.sh"
render="$1" corpus="$2"
need_corpus "$corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
png_size() { od -An -j16 -N8 --endian=big -tu4 "$1" | awk '{ print $1 "x" $2 }'; }

# Letter landscape: 11 in at 96 px per inch times 20 is 21120 pixels, past 16384.
"$render" --scale 20 "$corpus/asposenet-BNetwork.vsd" "$work/large" 2>"$work/large.err" >/dev/null \
    || fail "drawlet-render failed: $(cat "$work/large.err")"
[ "$(png_size "$work/large/page-1.png")" = 16384x12660 ] || fail "capped page is $(png_size "$work/large/page-1.png")"
grep -q "21120 × 16320" "$work/large.err" && grep -q "16384 × 12660" "$work/large.err" \
    && grep -q "1489 pixels per inch" "$work/large.err" || fail "no word of the cap: $(cat "$work/large.err")"

"$render" --scale 2 "$corpus/asposenet-BNetwork.vsd" "$work/small" 2>"$work/small.err" >/dev/null
[ "$(png_size "$work/small/page-1.png")" = 2112x1632 ] || fail "page is $(png_size "$work/small/page-1.png")"
grep -qv QStandardPaths "$work/small.err" && fail "a page within the limit drew a message: $(cat "$work/small.err")"
echo "the cap is said, and only then"
