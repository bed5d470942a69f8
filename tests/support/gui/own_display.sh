#!/usr/bin/env bash
# Runs a window test (the command given) on a virtual X server of its own,
# 1280x1024 at 24 bits, so that window tests can run side by side: each has
# its own screen for its pictures and its own clipboard. The server picks a
# free display number itself (-displayfd), which no other start can take.
# Its keys do not repeat (-r): a test's key press is held down while the
# program handles it, and on a loaded machine that can outlast the repeat
# delay, so that one press of Ctrl+N would make two projects.
# Without Xvfb the command runs on the display it was given.
#   own_display.sh COMMAND [ARG...]
set -u

if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/orv-x-XXXXXX") || exit 1
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r \
  3>"$folder/display" >"$folder/server.log" 2>&1 &
server=$!
# The server can take a signal just before it starts waiting for its
# clients and then sleep until its next timer, minutes away: the signal is
# sent again until it ends, and the server is killed after five seconds.
stop() {
  kill "$server" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
    kill "$server" 2>/dev/null
  done
  kill -KILL "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$folder"
}

# The server writes its display number once it accepts connections; the
# read ends when it does, or when the server ends without one.
display=
read -r display <"$folder/display"
if [ -z "$display" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$folder/server.log" >&2
  stop
  exit 1
fi

trap 'stop; exit 143' TERM INT
DISPLAY=":$display" "$@" &
test=$!
wait "$test"
status=$?
stop
exit "$status"
