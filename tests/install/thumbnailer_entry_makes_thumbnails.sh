# The installed thumbnailer entry as a file manager uses it: it names an installed program, lists
# every Visio type the shared MIME database knows and those of our own MIME package, and its Exec line, with the size, a file:// URI
# (of a name with a blank and an umlaut) and the output put in, makes a PNG of the first page whose
# longer side is the size, and nothing else in the output folder, without a display.
source "$(dirname "$0")/lib.sh"
prefix="$1" corpus="$2"
need_corpus "$corpus"
entry="$prefix/share/thumbnailers/drawlet.thumbnailer"
[ -f "$entry" ] || fail "no $entry"
value() { awk -F= -v key="$1" '/^\[/ { group = $0 } group == "[Thumbnailer Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$entry"; }

try_exec="$(value TryExec)"
[ -x "$prefix/bin/$try_exec" ] || fail "TryExec names '$try_exec', which is not installed"
exec_line="$(value Exec)"
[[ "$exec_line" == *%s* && "$exec_line" == *%o* && ( "$exec_line" == *%u* || "$exec_line" == *%i* ) ]] \
    || fail "Exec '$exec_line' lacks %s, %o or an input"
listed="$(value MimeType | tr ';' '\n' | grep -v '^$' | sort)"
[ -f /usr/share/mime/types ] \
    || fail "no shared MIME database to check the listed types against: install the Debian package shared-mime-info (scripts/test.sh does)"
known="$({ grep -E '^application/vnd\.(ms-)?visio' /usr/share/mime/types
           grep -o 'mime-type type="[^"]*"' "$prefix/share/mime/packages/$DRAWLET_APP_ID.xml" | sed 's/^mime-type type="//; s/"$//'
         } | sort)"
[ "$listed" = "$known" ] || fail "MimeType differs from the database's Visio types and our own:
$(diff <(echo "$known") <(echo "$listed") || true)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/Downloads für mich"

png_size() { od -An -j16 -N8 --endian=big -tu4 "$1" | awk '{ print $1, $2 }'; }
# drawing | size | expected width x height
cases="
asposenet-BNetwork.vsd|256|256x198
asposenet-BFlowcht.vsdx|128|99x128
groupdocs-sample.vsdm|256|181x256
asposenet-Basic.vss|64|64x64
groupdocs-sample.vdx|128|91x128
groupdocs-sample.vsx|64|64x64
"
while IFS='|' read -r drawing size expected; do
    [ -n "$drawing" ] || continue
    input="$work/Downloads für mich/copy of $drawing"
    ln -s "$corpus/$drawing" "$input"
    uri="$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$input")"
    out="$work/thumbnails of $drawing"
    mkdir -p "$out"
    output="$out/$(echo -n "$uri" | md5sum | cut -d' ' -f1).png"
    # A file manager splits the Exec line into words and puts one argument in for each field code.
    args=()
    for word in $exec_line; do
        case "$word" in
        %s) args+=("$size") ;;
        %u) args+=("$uri") ;;
        %i) args+=("$input") ;;
        %o) args+=("$output") ;;
        *) args+=("$word") ;;
        esac
    done
    # No display, and an environment asking for one: a thumbnailer must do without.
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb PATH="$prefix/bin:$PATH" "${args[@]}" \
        || fail "${args[*]} failed"
    [ "$(head -c 8 "$output" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$drawing: no PNG"
    read -r width height < <(png_size "$output")
    [ "${width}x$height" = "$expected" ] || fail "$drawing at $size: ${width}x$height, not $expected"
    [ "$(ls -A "$out")" = "$(basename "$output")" ] || fail "$drawing left $(ls -A "$out")"
    echo "$drawing at $size: ${width}x$height"
done <<<"$cases"
