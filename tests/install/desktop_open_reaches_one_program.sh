# The installed program as a desktop starts it: on a private session bus that knows only the
# installed D-Bus service file, org.freedesktop.Application.Open of a drawing's file:// URI (its
# name with blanks, umlauts and a %) starts Drawlet under an X server and shows its window; a second
# Open of another drawing, and a second start from the menu, reach that same process, the second
# start ending at once; after File > Exit the second drawing is File1 and the first File2 of the
# recent-file list.
# Usage: desktop_open_reaches_one_program.sh PREFIX CORPUS
source "$(dirname "$0")/lib.sh"
need_tool Xvfb xvfb
need_tool xdotool xdotool
need_tool dbus-daemon dbus-daemon
need_tool gdbus libglib2.0-bin
need_tool python3 python3
prefix="$(cd "$1" && pwd)" corpus="$2"
need_corpus "$corpus"

scratch="$(mktemp -d)"
xvfb_pid="" bus_pid="" second_pid=""
cleanup() {
    [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null
    # The bus started Drawlet; ending the bus's own process group is not ours to do, so the program
    # is ended by its pid, known from the bus, when it is still there.
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null; }
xvfb_pid="$XVFB_PID"
read -r display <&"${XVFB[0]}" || fail "Xvfb did not start"

mkdir -m 700 "$scratch/home" "$scratch/runtime" "$scratch/bus"
mkdir "$scratch/Zeichnungen für Büro"
first="$scratch/Zeichnungen für Büro/Netzwerk Übersicht.vsd"
second="$scratch/Zeichnungen für Büro/Ablauf 100% fertig.vsdx"
cp "$corpus/asposenet-BNetwork.vsd" "$first"
cp "$corpus/asposenet-BFlowcht.vsdx" "$second"
uri() { python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$1"; }

cat >"$scratch/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$prefix/share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

# The bus hands its own environment to the programs it starts: the user's home, the display and
# English texts (File > Exit is reached with Alt+F, X).
session_env=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u QT_QPA_PLATFORM -u LANGUAGE
    -u DBUS_SESSION_BUS_ADDRESS LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$scratch/home"
    XDG_RUNTIME_DIR="$scratch/runtime" DISPLAY=":$display")
"${session_env[@]}" dbus-daemon --config-file="$scratch/bus.conf" --nofork --print-address=1 >"$scratch/address" &
bus_pid=$!
for _ in $(seq 100); do [ -s "$scratch/address" ] && break; sleep 0.1; done
read -r address <"$scratch/address" || fail "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS="$address"

object_path="/${DRAWLET_APP_ID//.//}"
open_uri() {
    gdbus call --session --dest "$DRAWLET_APP_ID" --object-path "$object_path" \
        --method org.freedesktop.Application.Open "['$1']" "{}" >/dev/null \
        || fail "Open of $1 failed"
}
owner_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$DRAWLET_APP_ID" 2>/dev/null \
        | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

open_uri "$(uri "$first")"
program_pid="$(owner_pid)"
[ -n "$program_pid" ] || fail "no program owns $DRAWLET_APP_ID after Open"
window=""
for _ in $(seq 150); do
    kill -0 "$program_pid" 2>/dev/null || fail "drawlet ended before showing a window"
    window="$(DISPLAY=":$display" xdotool search --onlyvisible --name "^$DRAWLET_NAME\$" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no window of $DRAWLET_NAME showed"
echo "Open started drawlet (pid $program_pid), window $window"

open_uri "$(uri "$second")"
[ "$(owner_pid)" = "$program_pid" ] || fail "the second Open did not reach the first program"

# A start from the menu while Drawlet runs brings it forward and ends.
"${session_env[@]}" DBUS_SESSION_BUS_ADDRESS="$address" "$prefix/bin/drawlet" &
second_pid=$!
for _ in $(seq 100); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second_pid" 2>/dev/null && fail "a second start did not end while Drawlet runs"
status=0
wait "$second_pid" || status=$?
second_pid=""
[ "$status" -eq 0 ] || fail "a second start ended with exit code $status"
[ "$(owner_pid)" = "$program_pid" ] || fail "a second start took the application id"
[ "$(DISPLAY=":$display" xdotool search --onlyvisible --name "^$DRAWLET_NAME\$" | wc -l)" -eq 1 ] \
    || fail "more than one window of $DRAWLET_NAME"
echo "a second Open and a second start reached pid $program_pid"

# While a drawing is being read the window takes no keys; File > Exit is chosen again until it ends.
settings="$scratch/home/.config/$DRAWLET_MAKER/$DRAWLET_NAME.conf"
for _ in $(seq 30); do
    DISPLAY=":$display" xdotool windowfocus --sync "$window" key --clearmodifiers alt+f x 2>/dev/null || true
    for _ in $(seq 10); do kill -0 "$program_pid" 2>/dev/null || break 2; sleep 0.2; done
done
kill -0 "$program_pid" 2>/dev/null && fail "drawlet did not end after File > Exit"
program_pid=""

[ -s "$settings" ] || fail "no settings in ~/.config/$DRAWLET_MAKER/$DRAWLET_NAME.conf"
recent() {
    python3 - "$settings" "$1" <<'PY'
import configparser, sys
parser = configparser.RawConfigParser(interpolation=None)
parser.optionxform = str
parser.read(sys.argv[1], encoding="utf-8")
print(parser.get("Recent%20File%20List", sys.argv[2], fallback=""))
PY
}
[ "$(recent File1)" = "$second" ] || fail "File1 is '$(recent File1)', not '$second'"
[ "$(recent File2)" = "$first" ] || fail "File2 is '$(recent File2)', not '$first'"
echo "recent files: File1 $(recent File1), File2 $(recent File2)"
