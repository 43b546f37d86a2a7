# A drawing that cannot be read gives a message and a non-zero exit, and no output that could pass
# for a conversion: no PDF file, no page files. Wrong arguments exit 2 before anything is read.
source "$(dirname "$0")/../install/lib.sh"
render="$1" corpus="$2"
need_corpus "$corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

: >"$work/empty.vsd"
echo "just some words" >"$work/words.vsdx"
head -c 20000 "$corpus/asposenet-BNetwork.vsd" >"$work/truncated.vsd"
head -c 3000 "$corpus/asposenet-BFlowcht.vsdx" >"$work/truncated.vsdx"

# input | format | extra option | expected exit
cases="
$work/missing.vsd|pdf||1
$work/empty.vsd|pdf||1
$work/words.vsdx|png||1
$work/truncated.vsd|svg||1
$work/truncated.vsdx|pdf||1
$work|pdf||1
http://127.0.0.1:9/x.vsd|png||1
$corpus/asposenet-BNetwork.vsd|pdf|--scale=2|2
$corpus/asposenet-BNetwork.vsd|tiff||2
$corpus/asposenet-BNetwork.vsd|png|--scale=0|2
$corpus/asposenet-BNetwork.vsd|pdf|--frobnicate|2
"
while IFS='|' read -r input format option status; do
    [ -n "$input" ] || continue
    out="$work/out-$format"
    rm -rf "$out"
    set +e
    message="$("$render" --format "$format" $option "$input" "$out" 2>&1 >/dev/null)"
    got=$?
    set -e
    [ "$got" = "$status" ] || fail "$input as $format $option: exit $got, not $status ($message)"
    [ -n "$message" ] || fail "$input as $format $option: no message"
    [ ! -e "$out" ] || [ -z "$(ls -A "$out")" ] || fail "$input as $format $option left $(ls -A "$out")"
done <<<"$cases"

# A page that cannot be written takes the pages before it along: a folder is all pages or none.
mkdir "$work/pages"
mkdir "$work/pages/page-3.png"
set +e
"$render" "$corpus/asposenet-Working-with-Pages-Drawing1.vsdx" "$work/pages" >/dev/null 2>&1
got=$?
set -e
[ "$got" = 1 ] || fail "a page that cannot be written gave exit $got"
[ "$(ls -A "$work/pages")" = page-3.png ] || fail "pages left behind: $(ls -A "$work/pages")"
echo "no output on failure"
