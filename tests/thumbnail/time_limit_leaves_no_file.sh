# A thumbnailer that runs past its time limit ends with exit 3 and leaves no file. No drawing takes
# that long, so the run is stopped (SIGSTOP) once its fences are up and let go after the limit: the
# alarm that fell due meanwhile ends it as soon as it runs again.
source "$(dirname "$0")/../install/lib.sh"
thumbnailer="$1" corpus="$2" seconds="$3"
need_corpus "$corpus"
work="$(mktemp -d)"
trap 'kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/out"

"$thumbnailer" -s 256 "$corpus/asposenet-Network_Diagram_start.vsdx" "$work/out/t.png" 2>"$work/stderr" &
pid=$!
# The alarm is set right after the signal handlers, which /proc shows as caught signals (SIGALRM is
# signal 14, bit 13 of SigCgt); a few milliseconds more and it is set for sure.
caught=0
for _ in $(seq 1 2000); do
    mask="$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$mask" ] || fail "the thumbnailer ended before it could be stopped"
    if (( (16#$mask >> 13) & 1 )); then
        caught=1
        break
    fi
    sleep 0.001
done
[ "$caught" = 1 ] || fail "the thumbnailer never set up its fences"
sleep 0.005
kill -STOP "$pid" || fail "the thumbnailer ended before it could be stopped"
sleep $((seconds + 1))
kill -CONT "$pid"
set +e
wait "$pid"
status=$?
set -e
[ "$status" = 3 ] || fail "exit $status after the time limit, not 3: $(cat "$work/stderr")"
[ -z "$(ls -A "$work/out")" ] || fail "left $(ls -A "$work/out")"
echo "ended by its time limit, nothing left"
