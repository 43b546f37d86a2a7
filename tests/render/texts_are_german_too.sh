# The command-line programs speak German where the environment asks for it: every text their code
# marks has its finished German (lupdate over the code adds nothing unfinished to a copy of the
# source), and a failure says so in German. Qt's own texts, the usage and the argument errors, follow
# the same rule, while drawlet-render's summary on standard output stays the same fixed words.
source "$(dirname "$0")/../install/lib.sh"
render="$1" thumbnailer="$2" lupdate="$3" source_dir="$4"
ts="$source_dir/render/translations/drawlet_render_de.ts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp "$ts" "$work/de.ts"
"$lupdate" -silent -no-obsolete -locations none -I "$source_dir" "$source_dir"/render/*.cpp \
    "$source_dir"/thumbnail/*.cpp -ts "$work/de.ts" || fail "lupdate failed"
! grep -q 'type="unfinished"' "$work/de.ts" || fail "texts without finished German:
$(grep -B1 'type="unfinished"' "$work/de.ts" | grep '<source>')"
cmp -s "$ts" "$work/de.ts" || fail "the German source is not up to date with the code:
$(diff "$ts" "$work/de.ts" || true)"

german() { LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de "$@" 2>&1 >/dev/null || true; }
said="$(german "$render" --format pdf "$work/fehlt.vsd" "$work/x.pdf")"
grep -q "fehlt.vsd: Datei nicht gefunden" <<<"$said" || fail "drawlet-render did not speak German: $said"
said="$(german "$thumbnailer" -s 0 "$work/fehlt.vsd" "$work/x.png")"
grep -q "die Größe muss eine ganze Zahl" <<<"$said" || fail "drawlet-thumbnailer did not speak German: $said"
english="$(LANGUAGE= LC_ALL=C "$render" --format pdf "$work/fehlt.vsd" "$work/x.pdf" 2>&1 >/dev/null || true)"
grep -q "fehlt.vsd: no such file" <<<"$english" || fail "drawlet-render did not speak English under C: $english"

# Qt's texts: the usage on --help, and an unknown option, which still exits 2.
usage="$(LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de "$render" --help 2>/dev/null || true)"
grep -q "Zeigt Hilfe zu den Kommandozeilenoptionen an" <<<"$usage" || fail "drawlet-render's usage is not German: $usage"
for program in "$render" "$thumbnailer"; do
    status=0
    said="$(LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de "$program" --frobnicate a b 2>&1 >/dev/null)" || status=$?
    [ "$status" = 2 ] || fail "$(basename "$program") --frobnicate gave exit $status, not 2"
    grep -q "Unbekannte Option 'frobnicate'" <<<"$said" || fail "$(basename "$program")'s argument error is not German: $said"
done
said="$(LANGUAGE= LC_ALL=C "$thumbnailer" --frobnicate a b 2>&1 >/dev/null || true)"
grep -q "Unknown option 'frobnicate'" <<<"$said" || fail "drawlet-thumbnailer's argument error is not English under C: $said"

# The summary is for scripts: the same words under German.
cat >"$work/box.vdx" <<'VDX'
<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Pages><Page ID="0" Name="Box" NameU="Box"><PageSheet><PageProps><PageWidth>2</PageWidth><PageHeight>2</PageHeight></PageProps></PageSheet>
<Shapes><Shape ID="1" Type="Shape"><XForm><PinX>1</PinX><PinY>1</PinY><Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>
<Geom IX="0"><NoFill>1</NoFill><NoLine>0</NoLine><MoveTo IX="1"><X>0</X><Y>0</Y></MoveTo><LineTo IX="2"><X>1</X><Y>0</Y></LineTo><LineTo IX="3"><X>1</X><Y>1</Y></LineTo><LineTo IX="4"><X>0</X><Y>1</Y></LineTo><LineTo IX="5"><X>0</X><Y>0</Y></LineTo></Geom></Shape></Shapes></Page></Pages></VisioDocument>
VDX
summary="$(LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de "$render" "$work/box.vdx" "$work/pages" 2>/dev/null)" ||
    fail "drawlet-render did not convert a one-box drawing under German"
grep -Eq '^pages 1$' <<<"$summary" && grep -Eq '^import [0-9.]+ ms$' <<<"$summary" &&
    grep -Eq '^paint [0-9.]+ ms$' <<<"$summary" || fail "the summary is not its fixed words: $summary"
echo "German where asked, English elsewhere, Qt's texts too; the summary in fixed words"
