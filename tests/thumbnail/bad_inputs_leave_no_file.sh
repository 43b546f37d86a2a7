# Whatever lands in a download folder: empty, huge, cut short, fuzzed, some other kind of file, a
# pipe, a folder, an address that is no local file. The thumbnailer refuses each with exit 1 and a
# message, and leaves neither the thumbnail nor a temporary file behind; a good drawing still gets
# its own.
source "$(dirname "$0")/../install/lib.sh"
thumbnailer="$1" corpus="$2" icon="$3"
need_corpus "$corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
inputs="$work/inputs"
mkdir "$inputs"

: >"$inputs/empty.vsd"
echo "a note, not a drawing" >"$inputs/note.vsdx"
cp "$icon" "$inputs/picture.vsd"
head -c 20000 "$corpus/asposenet-BNetwork.vsd" >"$inputs/truncated.vsd"
head -c 3000 "$corpus/asposenet-BFlowcht.vsdx" >"$inputs/truncated.vsdx"
# Fuzzed: one byte in 64 of a real drawing overwritten, the same bytes every run.
python3 - "$corpus/asposenet-BNetwork.vsd" "$inputs/fuzzed.vsd" "$corpus/asposenet-BFlowcht.vsdx" \
    "$inputs/fuzzed.vsdx" <<'PY'
import random, sys
random.seed(18)
for source, target in zip(sys.argv[1::2], sys.argv[2::2]):
    data = bytearray(open(source, "rb").read())
    for i in range(0, len(data), 64):
        data[i + random.randrange(min(64, len(data) - i))] = random.randrange(256)
    open(target, "wb").write(bytes(data))
PY
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("word/document.xml", "<w/>")' \
    "$inputs/other.vsdx"
mkfifo "$inputs/pipe.vsd"
# Eight gigabytes that take no disk: far past the memory cap, were it read whole.
truncate -s 8G "$inputs/huge.vsd"

run() { # input output: prints the exit status
    set +e
    timeout 60 "$thumbnailer" -s 256 "$1" "$2" >/dev/null 2>"$work/stderr"
    echo $?
    set -e
}

out="$work/out"
for input in "$inputs"/* "$inputs/missing.vsd" "$inputs" "http://127.0.0.1:9/remote.vsd"; do
    mkdir -p "$out"
    status="$(run "$input" "$out/thumbnail.png")"
    # 1 is a clean refusal; a crash or the time limit would end it with another status.
    [ "$status" = 1 ] || fail "$(basename "$input") gave exit $status: $(cat "$work/stderr")"
    grep -q "drawlet-thumbnailer: " "$work/stderr" || fail "$(basename "$input") gave no message"
    [ -z "$(ls -A "$out")" ] || fail "$(basename "$input") left $(ls -A "$out")"
    echo "$(basename "$input"): exit $status, nothing left"
    rm -rf "$out"
done

# An output folder that is not there, or a size past the limit, gives no file either.
[ "$(run "$corpus/asposenet-BNetwork.vsd" "$work/no/such/folder/t.png")" = 1 ] || fail "wrote into a missing folder"
[ ! -e "$work/no" ] || fail "made the missing folder"
mkdir -p "$out"
status="$(set +e; "$thumbnailer" -s 100000 "$corpus/asposenet-BNetwork.vsd" "$out/t.png" >/dev/null 2>&1; echo $?)"
[ "$status" = 2 ] || fail "a size of 100000 gave exit $status"
[ -z "$(ls -A "$out")" ] || fail "a wrong size left $(ls -A "$out")"

[ "$(run "$corpus/asposenet-BNetwork.vsd" "$out/t.png")" = 0 ] || fail "a good drawing failed: $(cat "$work/stderr")"
[ "$(ls -A "$out")" = t.png ] || fail "a good drawing left $(ls -A "$out")"
echo "a good drawing still gets its thumbnail"
