#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# twice under the display it is given, with configuration, state and
# runtime folders of its own: the first start opens the single-instance
# socket; a second start with a data file hands the file over and ends at
# once with exit code 0, and so does a third with a picture, which the first
# program then opens and lists among its recent files (a data file opens
# into an untitled project and joins no list, so the picture is what shows
# that the hand-overs were taken, in order). The first program is then
# ended, and the folders removed.
#   installed_start_check.sh <build folder>
set -u
build=$1
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: skipped"
  exit 77
fi

home=$(mktemp -d /tmp/orv-inst-XXXXXX)
runtime=$(mktemp -d /tmp/orv-XXXXXX)  # short: socket paths stay under 108 bytes
first=""
finish() {
  if [ -n "$first" ] && kill -0 "$first" 2>/dev/null; then
    kill -TERM "$first" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$first" 2>/dev/null && kill -KILL "$first" 2>/dev/null
    wait "$first" 2>/dev/null
  fi
  rm -rf "$home" "$runtime"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  for log in "$home"/*.log; do [ -f "$log" ] && { echo "--- $log"; tail -n 30 "$log"; }; done
  exit 1
}

prefix=$home/prefix
cmake --install "$build" --prefix "$prefix" >"$home/install.log" 2>&1 || fail "cmake --install"
program=$prefix/bin/orvanta
[ -x "$program" ] || fail "no installed program"

export XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$runtime
socket=$runtime/orvanta/open.sock
settings=$XDG_CONFIG_HOME/orvanta/orvanta.conf

"$program" >"$home/first.log" 2>&1 &
first=$!
# Each wait below is for what it checks; its bound (two minutes) only keeps
# a program that never gets there from hanging the run.
for _ in $(seq 1200); do
  [ -S "$socket" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first start ended"
  sleep 0.1
done
[ -S "$socket" ] || fail "no $socket after 120 s"

# A second start with a data file hands it over and ends.
data=$home/values.txt
for v in $(seq 1 100); do echo $(( v * 37 % 101 )); done >"$data"
timeout 120 "$program" "$data" >"$home/second.log" 2>&1
status=$?
[ $status -eq 0 ] || fail "the second start ended with $status (124: still running after 120 s)"

# A third with a 4 x 4 picture: the first program opens it after the data file.
picture=$home/picture.bmp
{
  printf 'BM\x66\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x04\x00\x00\x00\x04\x00\x00\x00\x01\x00\x18\x00'
  printf '\x00\x00\x00\x00\x30\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 48 /dev/zero | tr '\0' '\200'
} >"$picture"
timeout 120 "$program" "$picture" >"$home/third.log" 2>&1
status=$?
[ $status -eq 0 ] || fail "the third start ended with $status"

for _ in $(seq 1200); do
  grep -qF "$picture" "$settings" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || fail "the first program ended"
  sleep 0.1
done
grep -qF "$picture" "$settings" 2>/dev/null || fail "the handed-over picture is not among the recent files of $settings"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
echo "the installed program took both files over its socket"
