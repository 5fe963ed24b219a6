#!/usr/bin/env bash
# wallheat in a real X server, driven as a user drives it: click into the
# entries, type, press SOLVE, then close the window.
# Usage: solve_in_x.sh WALLHEAT CLOSE_WINDOW   (run under xvfb-run)
set -euo pipefail
program=$1
close_window=$2
title='Conduction, Convection & Radiation in a plane wall'

out=$(mktemp)
err=$(mktemp)
"$program" >"$out" 2>"$err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$out" "$err"' EXIT

fail() { echo "FAIL: $*" >&2; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }

wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) \
    || fail "no window titled '$title'"
sleep 0.5

# Click into an entry at window coordinates, replace its text by typing.
fill() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 15 "$3"
}
press_solve() { xdotool mousemove --window "$wid" 980 342 click 1; }

# Waits up to 10 s for standard output to hold N lines.
wait_lines() {
    for _ in $(seq 100); do
        [ "$(wc -l <"$out")" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

fill 1010 262 "25"
fill 940 302 "0.9"
fill 850 342 "100"
press_solve
wait_lines 1 || fail "SOLVE wrote nothing"
[ "$(cat "$out")" = "74.91000000000003" ] || fail "unexpected standard output"

fill 940 302 "abc"
press_solve
for _ in $(seq 100); do [ -s "$err" ] && break; sleep 0.1; done
[ -s "$err" ] || fail "a bad entry left no word on standard error"
sleep 0.5
[ "$(wc -l <"$out")" -eq 1 ] || fail "a bad entry wrote to standard output"

"$close_window" "$wid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its window closed"
status=0
wait "$pid" || status=$?
trap 'rm -f "$out" "$err"' EXIT
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "end-to-end: SOLVE wrote 74.91000000000003, a bad entry added nothing, closing ended with 0"
