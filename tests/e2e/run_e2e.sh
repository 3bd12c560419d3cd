#!/usr/bin/env bash
# End-to-end start of a Quenvar binary under Xvfb: the program must map its main
# window and paint it; the screen is saved and checked, and the window is looked up
# on the X server by its title.
#   run_e2e.sh <program> <screenshot_check> <title fragment> <output folder> [x,y,w,h ...]
# Each region x,y,w,h (screen pixels) must show something drawn, not a bare background.
# Exit 77 (skipped) when Xvfb or xwininfo is missing.
set -uo pipefail
program=$1 checker=$2 title=$3 out=$4
shift 4
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "Xvfb or xwininfo missing"; exit 77; }
mkdir -p "$out"
shot="$out/screenshot.ppm"
rm -f "$shot" "$out/display" "$out/program.log"

xvfb_pid= program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# -displayfd: Xvfb picks a free display and writes its number when it is ready,
# so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
display=$(head -n1 "$out/display")
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$out/xvfb.log"; exit 1; }
export DISPLAY=":$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

start=$(date +%s%N)
QUENVAR_SCREENSHOT="$shot" QUENVAR_REPORT_FIRST_PAINT=1 "$program" >"$out/program.log" 2>&1 &
program_pid=$!
for _ in $(seq 300); do
  [ -s "$shot" ] && break
  kill -0 "$program_pid" 2>/dev/null || { echo "the program ended before its first paint"; cat "$out/program.log"; exit 1; }
  sleep 0.1
done
[ -s "$shot" ] || { echo "no screenshot within 30 s"; cat "$out/program.log"; exit 1; }
echo "screenshot after $(( ($(date +%s%N) - start) / 1000000 )) ms (including a 300 ms settling delay)"
grep "first paint" "$out/program.log"

windows=$(xwininfo -root -tree)
echo "$windows" | grep -F "\"$title" || { echo "no window titled \"$title...\" on the X server"; echo "$windows"; exit 1; }
"$checker" "$shot" 1280 1024 "$@" || exit 1
echo "ok"
