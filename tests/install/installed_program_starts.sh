# The installed program, with nothing of the build tree, opens its main window on an X server and
# ends with exit code 0, whether the session ends it (SIGTERM) or the user chooses File > Exit; a
# closed window leaves the settings in the user's ~/.config/Orvanta/Drawlet.conf.
# Usage: installed_program_starts.sh PREFIX sigterm|exit
source "$(dirname "$0")/lib.sh"
need_tool Xvfb xvfb
need_tool xdotool xdotool
prefix="$1" ending="$2"

scratch="$(mktemp -d)"
xvfb_pid="" program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts clients.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null; }
xvfb_pid="$XVFB_PID"
read -r display <&"${XVFB[0]}" || fail "Xvfb did not start"
export DISPLAY=":$display"

# English texts, so the File menu's Exit is reached with Alt+F, X; no session bus, where a running
# Drawlet of the user's would take the start over.
mkdir -m 700 "$scratch/home" "$scratch/runtime"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u QT_QPA_PLATFORM -u LANGUAGE \
    LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/drawlet-test-bus "$prefix/bin/drawlet" &
program_pid=$!

window=""
while [ -z "$window" ]; do
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid"; fail "drawlet ended with $? before showing a window"; }
    window="$(xdotool search --onlyvisible --name "^$DRAWLET_NAME\$" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] || sleep 0.2
done
echo "window $window: $(xdotool getwindowname "$window")"

case "$ending" in
    sigterm) kill -TERM "$program_pid" ;;
    # There is no window manager: the window gets the keyboard focus by hand.
    exit) xdotool windowfocus --sync "$window" key --clearmodifiers alt+f x ;;
    *) fail "unknown ending $ending" ;;
esac
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "drawlet ended with exit code $status after $ending"

settings="$scratch/home/.config/$DRAWLET_MAKER/$DRAWLET_NAME.conf"
if [ "$ending" = exit ]; then
    [ -s "$settings" ] || fail "no settings in ~/.config/$DRAWLET_MAKER/$DRAWLET_NAME.conf"
    echo "settings kept in ~/.config/$DRAWLET_MAKER/$DRAWLET_NAME.conf"
fi
echo "ended with exit code 0 after $ending"
