#!/usr/bin/env bash
# wallheat started the ways a launcher, a shell or a small screen may start it,
# each in its own Xvfb, checked as a user sees it: the window's pixels, the
# standard-output line, what standard error says, and that the program lives.
# Usage: hostile_starts.sh WALLHEAT CLOSE_WINDOW WINDOW_COLOURS CASE
set -euo pipefail
program=$1
close_window=$2
window_colours=$3
case_name=$4
title='Conduction, Convection & Radiation in a plane wall'

# case               screen          QT_SCALE_FACTOR
table="
stdout-closed        1400x900x24     1
stderr-closed        1400x900x24     1
reader-gone          1400x900x24     1
reader-stops         1400x900x24     1
no-display           -               1
paste-2mib           1400x900x24     1
screen-1024x768      1024x768x24     1
screen-1920x1080-2x  1920x1080x24    2
large-screen         1400x900x24     1
"
read -r _ screen scale < <(awk -v c="$case_name" '$1 == c' <<<"$table")
[ -n "${screen:-}" ] || { echo "unknown case $case_name" >&2; exit 2; }

work=$(mktemp -d)
out=$work/out
err=$work/err
: >"$out"
: >"$err"
pid=
xvfb_pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- stdout (first lines)"; head -n 5 "$out"
    echo "--- stderr"; head -n 20 "$err"
    exit 1
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
export QT_SCALE_FACTOR=$scale
if [ "$screen" != - ]; then
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$work/display")
fi

# Runs a check until it holds, up to 20 s, or up to 90 s where a slow machine may need it.
eventually() {
    for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
    return 1
}
patiently() {
    for _ in $(seq 900); do "$@" && return 0; sleep 0.1; done
    return 1
}
wait_window() {
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) \
        || fail "no window titled '$title'"
    sleep 0.5
}
# Whether the window's rectangle X Y W H (physical pixels) shows COLOUR.
shows() { "$window_colours" "$wid" "$2" "$3" "$4" "$5" | grep -q "^$1 "; }
alive() { kill -0 "$pid" 2>/dev/null; }
# The window's scale: where drawing point (x, y) is on the screen at scroll 0.
at() { echo $(($1 * scale)) $(($2 * scale)); }
# White on brown: the total heat flow on the brick, drawn by a success.
total_shown() { shows '#a52a2a' $(at 272 221) 1 1; }
# Red text in the line below the entries: a failure.
failure_shown() { shows '#ff0000' $(at 700 375) $((560 * scale)) $((40 * scale)); }
# Keyboard only, from entry1 with the focus: the three numbers, Return presses SOLVE.
solve_by_keys() {
    xdotool type --delay 15 "$1"; xdotool key Tab
    xdotool type --delay 15 "$2"; xdotool key Tab
    xdotool type --delay 15 "$3"; xdotool key Return
}
# Clicks into entry1, replaces its text, presses Return.
retype_ambient() {
    xdotool mousemove --window "$wid" 1010 262 click 1
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"; xdotool key Return
}
stderr_says() { grep -Fxq "$1" "$err"; }
notes() { grep -c '^wallheat: ' "$err" || true; }
close_and_expect_zero() {
    "$close_window" "$wid"
    for _ in $(seq 100); do alive || break; sleep 0.1; done
    alive && fail "the program did not end when its window closed"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
abc_line='wallheat: Ambient Temprature, T∞ (°C) contains “a”: type a decimal number such as 25, 0.9 or 1e2.'

case $case_name in
stdout-closed)
    # Nothing may take descriptor 1, or a SOLVE writes into the display connection.
    "$program" >&- 2>"$err" &
    pid=$!
    wait_window
    solve_by_keys 25 0.9 100
    eventually total_shown || fail "the first SOLVE drew no results"
    retype_ambient abc
    eventually failure_shown || fail "a failure after a success left no line in the window"
    total_shown && fail "the failure left the results"
    retype_ambient 25
    eventually total_shown || fail "the window stopped updating"
    alive || fail "the program ended"
    [ "$(notes)" -eq 1 ] && stderr_says "$abc_line" || fail "standard error is not the one failure"
    close_and_expect_zero
    ;;
stderr-closed)
    "$program" >"$out" 2>&- &
    pid=$!
    wait_window
    solve_by_keys abc 0.9 100
    eventually failure_shown || fail "the failure shows no line in the window"
    retype_ambient 25
    eventually total_shown || fail "SOLVE after a failure drew no results"
    eventually test -s "$out" || fail "SOLVE wrote nothing"
    [ "$(cat "$out")" = 74.91000000000003 ] || fail "unexpected standard output"
    close_and_expect_zero
    ;;
reader-gone)
    # The reader ends before the first line, as `wallheat | true` or a closed pager.
    "$program" 2>"$err" > >(exit 0) &
    pid=$!
    wait_window
    solve_by_keys 25 0.9 100
    for value in 30 35 25; do
        retype_ambient "$value"
    done
    sleep 0.5
    eventually total_shown || fail "no results after the reader went"
    alive || fail "the program ended when its reader went"
    retype_ambient abc
    eventually failure_shown || fail "the window stopped answering"
    [ "$(notes)" -eq 2 ] \
        && stderr_says 'wallheat: cannot write to standard output (Broken pipe); further lines for it are dropped' \
        && stderr_says "$abc_line" || fail "standard error is not one note and the failure"
    close_and_expect_zero
    ;;
reader-stops)
    # A reader that holds the pipe open and never reads: this shell, through a FIFO.
    mkfifo "$work/fifo"
    exec 3<>"$work/fifo"
    "$program" >"$work/fifo" 2>"$err" &
    pid=$!
    wait_window
    presses=9000 # more than the pipe and the backlog together hold
    xdotool type --delay 15 25; xdotool key Tab
    xdotool type --delay 15 0.9; xdotool key Tab
    xdotool type --delay 15 100
    xdotool key --delay 0 --repeat "$presses" Return
    # X keeps the order: once this failure shows, every press before it was handled.
    retype_ambient abc
    eventually failure_shown || fail "the window stopped answering while its reader did not read"
    alive || fail "the program ended"
    close_and_expect_zero
    # The program's lines are all in the pipe. Read them to the end: with a read-only
    # end of our own open, closing the read-write one leaves no writer, so cat stops
    # once the pipe is empty; the bound only catches something else holding it open.
    exec 4<"$work/fifo"
    exec 3<&-
    timeout 30 cat <&4 >"$out" || fail "the FIFO never came to its end: something still holds it open"
    exec 4<&-
    read_lines=$(wc -l <"$out")
    [ "$(sort -u "$out")" = 74.91000000000003 ] || fail "the lines that came through are not whole"
    dropped=$(sed -n 's/^wallheat: \([0-9]*\) lines for standard output were dropped because it was not being read$/\1/p' "$err")
    [ -n "$dropped" ] || fail "no note on the dropped lines"
    [ "$(notes)" -eq 2 ] && stderr_says "$abc_line" || fail "standard error holds more than the note and the failure"
    [ $((read_lines + dropped)) -eq "$presses" ] \
        || fail "$read_lines lines came through and $dropped were noted, of $presses presses"
    ;;
no-display)
    display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    status=0
    DISPLAY=:$display "$program" >"$out" 2>"$err" || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status with no X server at :$display (134 is an abort)"
    [ "$(cat "$err")" = "wallheat: cannot open the display :$display (DISPLAY=:$display); start an X server there, set DISPLAY to a running one, or run under xvfb-run -a wallheat" ] \
        || fail "not the one line naming the display"
    status=0
    DISPLAY=:$display QT_QPA_PLATFORM=nosuch "$program" >"$out" 2>"$err" || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status with a platform plugin that does not exist"
    [ "$(cat "$err")" = "wallheat: cannot load the Qt platform plugin \"nosuch\" (QT_QPA_PLATFORM=nosuch, DISPLAY=:$display); unset QT_QPA_PLATFORM or set it to xcb, check that the qt6-qpa-plugins package is installed, or run under xvfb-run -a wallheat" ] \
        || fail "not the one line naming the plugin"
    [ ! -s "$out" ] || fail "something went to standard output"
    ;;
paste-2mib)
    # Whether xclip serves the selection yet; until then the window may still own it.
    holds_nines() { [ "$(xclip -selection "$1" -o 2>/dev/null | head -c 4)" = 9999 ]; }
    "$program" >"$out" 2>"$err" &
    pid=$!
    wait_window
    solve_by_keys 25 0.9 100
    eventually total_shown || fail "SOLVE drew no results"
    # Nines: had any of it been taken, the number would change.
    head -c 2097152 /dev/zero | tr '\0' 9 >"$work/paste"
    xclip -selection clipboard -i <"$work/paste" &
    eventually holds_nines clipboard || fail "xclip did not take the clipboard"
    xdotool key shift+Tab shift+Tab ctrl+v
    patiently failure_shown || fail "a 2 MiB paste left no line in the window"
    xdotool key Return
    patiently test "$(wc -l <"$out")" -ge 2 || fail "SOLVE after the paste wrote nothing"
    # Middle button: the selection, pasted into the emissivity entry. Set only now,
    # since selecting text in an entry takes the selection over.
    xclip -selection primary -i <"$work/paste" &
    eventually holds_nines primary || fail "xclip did not take the selection"
    xdotool mousemove --window "$wid" 950 302 click 2
    # Return only once the refusal shows: under the sanitizers a 2 MiB selection takes its time.
    patiently failure_shown || fail "a 2 MiB middle-button paste left no line in the window"
    xdotool key Return
    patiently test "$(wc -l <"$out")" -ge 3 || fail "SOLVE after the middle-button paste wrote nothing"
    [ "$(sort -u "$out")" = 74.91000000000003 ] || fail "a paste changed an entry's number"
    eventually total_shown || fail "the window shows no results"
    alive || fail "the program ended"
    [ "$(notes)" -eq 0 ] || fail "a refused paste wrote to standard error"
    close_and_expect_zero
    ;;
screen-1024x768)
    "$program" >"$out" 2>"$err" &
    pid=$!
    wait_window
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" -le 1024 ] && [ "$HEIGHT" -le 768 ] || fail "a ${WIDTH}x$HEIGHT window on a 1024x768 screen"
    xdotool type --delay 15 25; xdotool key Tab
    xdotool type --delay 15 0.9; xdotool key Tab
    xdotool type --delay 15 100
    xdotool mousemove --window "$wid" 980 342 click 1
    eventually total_shown || fail "clicking SOLVE drew no results"
    eventually test -s "$out" && [ "$(cat "$out")" = 74.91000000000003 ] || fail "unexpected standard output"
    # The drawing's last row shows: the divider between the first columns reaches it.
    shows '#000000' 281 749 1 1 || fail "the drawing's last row is hidden"
    # Scrolled right to the end, the credits box's right edge (x 1051) stands 239 px from the right.
    edge=$((WIDTH - 239))
    shows '#000000' "$edge" 100 1 50 && fail "the credits box's edge shows before scrolling"
    xdotool mousemove --window "$wid" 500 300 click --repeat 40 --delay 5 7
    eventually shows '#000000' "$edge" 100 1 50 || fail "scrolling right does not reach the drawing's right end"
    [ "$("$window_colours" "$wid" "$edge" 100 1 50)" = "#000000 50" ] || fail "the scrolled drawing is not where it belongs"
    close_and_expect_zero
    ;;
screen-1920x1080-2x)
    "$program" >"$out" 2>"$err" &
    pid=$!
    wait_window
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" -le 1920 ] && [ "$HEIGHT" -le 1080 ] || fail "a ${WIDTH}x$HEIGHT window on a 1920x1080 screen"
    lower_half() { "$window_colours" "$wid" 0 $((HEIGHT / 2)) "$WIDTH" $((HEIGHT / 2 - 40)); }
    to_end() { xdotool mousemove --window "$wid" 400 300 click --repeat 40 --delay 5 5 click --repeat 40 --delay 5 7; }
    to_start() { xdotool mousemove --window "$wid" 400 300 click --repeat 40 --delay 5 4 click --repeat 40 --delay 5 6; }
    to_end
    sleep 0.5
    lower_half | grep -q '^#0000ff ' && fail "results show before any SOLVE"
    to_start
    # Keyboard only: Tab scrolls each entry and then SOLVE into view; Space presses it.
    xdotool type --delay 15 25; xdotool key Tab
    xdotool type --delay 15 0.9; xdotool key Tab
    xdotool type --delay 15 100; xdotool key Tab space
    eventually test -s "$out" || fail "SOLVE could not be reached"
    [ "$(cat "$out")" = 74.91000000000003 ] || fail "unexpected standard output"
    to_start
    eventually total_shown || fail "no total on the brick when scrolled back"
    # Blue, green and red text in the lower half: the last columns and the formulas.
    lower_results() {
        local colours
        colours=$(lower_half)
        grep -q '^#0000ff ' <<<"$colours" && grep -q '^#008000 ' <<<"$colours" \
            && grep -q '^#ff0000 ' <<<"$colours"
    }
    to_end
    eventually lower_results || fail "the lower results cannot be scrolled to"
    close_and_expect_zero
    ;;
large-screen)
    "$program" >"$out" 2>"$err" &
    pid=$!
    wait_window
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "${WIDTH}x$HEIGHT" = 1290x750 ] || fail "a ${WIDTH}x$HEIGHT window where 1290x750 fits"
    # No scroll bar: the window's last column and row are the drawing's white.
    [ "$("$window_colours" "$wid" 0 749 1290 1)" = "#ffffff 1290" ] || fail "the last row is not white"
    [ "$("$window_colours" "$wid" 1289 0 1 750)" = "#ffffff 750" ] || fail "the last column is not white"
    close_and_expect_zero
    ;;
esac
echo "hostile start $case_name: as expected"
