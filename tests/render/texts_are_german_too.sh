# The command-line programs speak German where the environment asks for it: every text their code
# marks has its finished German (lupdate over the code adds nothing unfinished to a copy of the
# source), and a failure says so in German.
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
echo "German where asked, English elsewhere"
