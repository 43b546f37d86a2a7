#!/usr/bin/env bash
# Makes dist/screenshot.png: the built program under Xvfb, a real drawing opened with Ctrl+O, its
# window grabbed and shrunk to a small PNG. Needs xvfb, xdotool, imagemagick and optipng.
# Usage: dist/make-screenshot.sh BUILD_DIR [DRAWING]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build folder}"
drawing="$(realpath "${2:-$root/../shared/corpus/asposenet-Network_Diagram_start.vsdx}")"
output="$root/dist/screenshot.png"

scratch="$(mktemp -d)"
program_pid=""
# The program goes before its X server, so it does not see the display vanish.
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null; fi
    kill "$XVFB_PID" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts clients.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp 2>/dev/null; }
read -r display <&"${XVFB[0]}"
export DISPLAY=":$display"

mkdir -m 700 "$scratch/home" "$scratch/runtime"
env -u XDG_CONFIG_HOME -u QT_QPA_PLATFORM LANG=en_US.UTF-8 \
    HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" "$build/drawlet" &
program_pid=$!

# There is no window manager: give the window the focus by hand, then size it.
until window="$(xdotool search --name '^Drawlet$' 2>/dev/null | head -n1)" && [ -n "$window" ]; do
    sleep 0.2
done
xdotool windowmove "$window" 0 0 windowsize "$window" 1200 800 windowfocus --sync "$window"
xdotool key --window "$window" ctrl+o
until dialog="$(xdotool search --onlyvisible --name '^(Open|Öffnen)' 2>/dev/null | head -n1)" && [ -n "$dialog" ]; do
    sleep 0.2
done
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 20 "$drawing"
xdotool key Return
# The dialog closes, then the load blocks the window until the drawing is painted.
while xdotool search --onlyvisible --name '^(Open|Öffnen)' >/dev/null 2>&1; do
    sleep 0.2
done
sleep 2
import -window "$window" "$scratch/window.png"
/usr/bin/convert "$scratch/window.png" -strip -colors 256 PNG8:"$output"
optipng -quiet -o5 "$output"
echo "$output: $(/usr/bin/identify -format '%wx%h' "$output"), $(stat -c %s "$output") bytes"
