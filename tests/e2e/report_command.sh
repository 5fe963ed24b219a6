#!/usr/bin/env bash
# --solve with --report without any display: the row as --solve writes it, the report beside
# it, and what a case without an answer or a file that cannot be written does instead.
# Usage: report_command.sh WALLHEAT
set -uo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

# A case with an answer: the same row as --solve alone, nothing on standard error, and a
# two-page report with the title and author asked for.
headless --solve 25 0.9 100 >"$scratch/solve.out" 2>/dev/null
status=0
headless --solve 25 0.9 100 --report "$scratch/r.pdf" --title "North wall" --author "A. Engineer" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "typical case: exit status $status"
cmp -s "$scratch/out" "$scratch/solve.out" || fail "typical case: the row differs from --solve's"
[ -s "$scratch/err" ] && fail "typical case: standard error: $(cat "$scratch/err")"
grep -qE "^Pages: +2$" <<<"$(pdfinfo "$scratch/r.pdf")" || fail "typical case: not two pages"
grep -qF "595 x 842 pts (A4)" <<<"$(pdfinfo "$scratch/r.pdf")" || fail "typical case: not A4 in the C locale"
grep -qE "^Author: +A. Engineer$" <<<"$(pdfinfo "$scratch/r.pdf" 2>&1)" || fail "typical case: no author in its information"
text=$(pdftotext -layout "$scratch/r.pdf" -)
for want in "Title: North wall" "Author: A. Engineer" "74.91" "500.81" \
    "After 1 pass the iteration stopped: its relative change fell below 0.05."; do
    grep -qF -- "$want" <<<"$text" || fail "typical case: no \"$want\" in the report"
done

# US Letter on request.
headless --solve 25 0.9 100 --report "$scratch/letter.pdf" --paper letter >/dev/null 2>&1 \
    || fail "letter: exit status $?"
grep -qF "612 x 792 pts (letter)" <<<"$(pdfinfo "$scratch/letter.pdf")" || fail "letter: not US Letter"

# A case without an answer: --solve's row and status, no file, and why on standard error; a
# file already there stays as it was.
echo "an earlier report" >"$scratch/kept.pdf"
status=0
headless --solve 0 0.9 100 --report "$scratch/kept.pdf" >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || fail "no answer: exit status $status"
grep -q '^0,0.9,100,' "$scratch/out" || fail "no answer: no row on standard output"
grep -q '^wallheat: No report written: No convection correlation applies' "$scratch/err" \
    || fail "no answer: standard error says $(cat "$scratch/err")"
[ "$(cat "$scratch/kept.pdf")" = "an earlier report" ] || fail "no answer: the file was touched"

# A folder that is not there: status 2 and the reason.
status=0
headless --solve 25 0.9 100 --report "$scratch/missing/r.pdf" >/dev/null 2>"$scratch/err" || status=$?
[ "$status" -eq 2 ] || fail "missing folder: exit status $status"
grep -q "^wallheat: Could not write the report $scratch/missing/r.pdf: " "$scratch/err" \
    || fail "missing folder: standard error says $(cat "$scratch/err")"
[ -e "$scratch/missing" ] && fail "missing folder: something was made"

# One report per case of a list, as a shell loop makes them.
printf '25 0.9 100\n20 0.8 40\n-140 0.9 20\n' >"$scratch/cases"
made=0
while read -r ambient emissivity inside; do
    headless --solve "$ambient" "$emissivity" "$inside" \
        --report "$scratch/case-$ambient-$emissivity-$inside.pdf" >/dev/null 2>&1 && made=$((made + 1))
done <"$scratch/cases"
[ "$made" -eq 3 ] || fail "loop: $made of 3 reports"
grep -qF "15.11" <<<"$(pdftotext "$scratch/case--140-0.9-20.pdf" -)" || fail "loop: the third report is not its case's"

[ "$failures" -eq 0 ] || { echo "$failures report command checks failed"; exit 1; }
echo "report command: every check passed"
