#!/usr/bin/env bash
# The sweep window and its map in a real X server, driven by keys as a user drives them
# (the script that makes the README's pictures): the sweep's picture shows its curves, the
# map's its colour scale and the grey of the cases without an answer.
# Usage: sweep_map_in_x.sh WALLHEAT SCREENSHOT_SCRIPT
set -euo pipefail
program=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$script" "$program" "$dir/sweep.png" "$dir/map.png" >"$dir/log" 2>&1 || { cat "$dir/log" >&2; fail "the script failed"; }
for picture in sweep map; do
    [ -s "$dir/$picture.png" ] || fail "no $picture picture"
done
# How many pixels lie within 40 of a colour in each of red, green and blue: ImageMagick's
# histogram of the picture, which lists each colour as "count: (r,g,b...".
count() {
    convert "$1" -format %c histogram:info:- | awk -v r="$2" -v g="$3" -v b="$4" '
        { split($2, c, /[(),]/)
          if ((c[2] - r) ^ 2 <= 1600 && (c[3] - g) ^ 2 <= 1600 && (c[4] - b) ^ 2 <= 1600) n += $1 }
        END { print n + 0 }'
}
[ "$(count "$dir/sweep.png" 0 0 255)" -gt 100 ] || fail "the sweep draws no radiation curve"
[ "$(count "$dir/sweep.png" 92 51 23)" -gt 100 ] || fail "the sweep draws no total"
[ "$(count "$dir/map.png" 221 221 221)" -gt 1000 ] || fail "the map shows no case without an answer"
[ "$(count "$dir/map.png" 68 1 84)" -gt 10 ] || fail "the map's scale has no dark end"
[ "$(count "$dir/map.png" 253 231 37)" -gt 10 ] || fail "the map's scale has no light end"
echo "end-to-end: the sweep drew its curves, the map its colours and its gaps"
