#!/usr/bin/env bash
# A display that is missing or unusable: the program must say why and exit with
# status 1, never reach Qt's abort (status 134).
#   run_no_display.sh <program>
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# A display number with no server: no socket, and nothing listening on its port.
number=987
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done

fail=0
# environment | reason expected inside the message's brackets
cases=(
  "|DISPLAY is not set"
  "DISPLAY=:$number|DISPLAY=:$number names no running server"
  "WAYLAND_DISPLAY=nonexistent|WAYLAND_DISPLAY=nonexistent names no running compositor, and DISPLAY is not set"
  "WAYLAND_DISPLAY=nonexistent DISPLAY=:$number|WAYLAND_DISPLAY=nonexistent names no running compositor, and DISPLAY=:$number names no running server"
  "QT_QPA_PLATFORM=xcb DISPLAY=:$number|QT_QPA_PLATFORM=xcb, but DISPLAY=:$number names no running server"
  "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nonexistent|QT_QPA_PLATFORM=wayland, but WAYLAND_DISPLAY=nonexistent names no running compositor"
  "QT_QPA_PLATFORM=nosuchplatform|QT_QPA_PLATFORM=nosuchplatform names no Qt platform that starts here"
)
for row in "${cases[@]}"; do
  vars=${row%%|*} reason=${row#*|}
  # shellcheck disable=SC2086  # the variables are words on purpose
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
          XDG_RUNTIME_DIR="$runtime" $vars timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  expected="Quenvar needs a graphical display, and none is available ($reason)."
  if [ "$status" -ne 1 ] || ! grep -qxF "$expected" <<<"$err"; then
    echo "FAIL [$vars]: exit $status, expected 1 and: $expected"
    echo "$err" | sed 's/^/    /'
    fail=1
  else
    echo "ok   [$vars]"
  fi
done
exit $fail
