#!/usr/bin/env bash
# End-to-end start of Quenvar under Wayland: a headless weston compositor, no X
# display, and Qt left to choose its platform. The program must paint its main
# window (saved as a picture) and end with status 0.
#   run_wayland.sh <program> <output folder>
# Exit 77 (skipped) when weston is missing.
set -uo pipefail
program=$1 out=$2
command -v weston >/dev/null || { echo "weston missing"; exit 77; }
mkdir -p "$out"
shot="$out/screenshot.png"
rm -f "$shot" "$out/program.log" "$out/weston.log"
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="quenvar-e2e-$$"

weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --no-config \
  --width=1280 --height=1024 --idle-time=0 >"$out/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
[ -S "$runtime/$socket" ] || { echo "weston did not start"; cat "$out/weston.log"; exit 1; }

env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  QUENVAR_SCREENSHOT="$shot" QUENVAR_QUIT_AFTER_FIRST_PAINT=1 QUENVAR_REPORT_FIRST_PAINT=1 \
  timeout 30 "$program" >"$out/program.log" 2>&1
status=$?
cat "$out/program.log"
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
grep -q "first paint" "$out/program.log" || { echo "no first paint"; exit 1; }
[ -s "$shot" ] || { echo "no picture of the main window"; exit 1; }
echo "ok"
