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

# A name that is not UTF-8 is taken as the bytes given, as --batch takes its file's.
odd=$(printf 'r\377\376.pdf')
status=0
LC_ALL=C.UTF-8 headless --solve 25 0.9 100 --report "$scratch/$odd" >/dev/null 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "a name that is not UTF-8: exit status $status, $(cat "$scratch/err")"
/usr/bin/python3 -c 'import os, sys; sys.exit(b"r\xff\xfe.pdf" not in os.listdir(os.fsencode(sys.argv[1])))' "$scratch" \
    || fail "a name that is not UTF-8: no file of those bytes"
grep -qE "^Pages: +2$" <<<"$(pdfinfo "$scratch/$odd" 2>&1)" || fail "a name that is not UTF-8: not a report"
rm -f "$scratch/$odd"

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

# The answer where the balance closes, for each case of the table of checks: its Ts and total
# (and flows, where the table gives them) under "Where the balance closes". The classic wall's
# report has both answers side by side; any other wall's, and a case the iteration refuses,
# the balance's alone, with no iteration and no window.
# why|ambient emissivity inside|wall|Ts|Q_total|Q_cond Q_conv Q_rad, or -|both or alone
while IFS='|' read -r why entries wall ts total flows kind; do
    read -r ambient emissivity inside <<<"$entries"
    pdf="$scratch/balance-${why// /-}.pdf"
    status=0
    headless --solve "$ambient" "$emissivity" "$inside" --answer balance ${wall:+--wall "$wall"} \
        --report "$pdf" >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq 0 ] || { fail "$why: exit status $status: $(cat "$scratch/err")"; continue; }
    [ -s "$scratch/err" ] && fail "$why: standard error: $(cat "$scratch/err")"
    grep -qE "^Pages: +2$" <<<"$(pdfinfo "$pdf")" || fail "$why: not two pages"
    layout=$(pdftotext -layout "$pdf" -)
    under=$(sed -n '/Where the balance closes/,$p' <<<"$layout")
    line() { grep -qE -- "^ *$1 +([^ ]+ +)?$2 +$3 *\$" <<<"$under" || fail "$why: no $1 of $2 $3 under \"Where the balance closes\""; }
    line "Outside surface temperature Ts_out" "$ts" "°C"
    line "Total heat flow" "$total" "W"
    if [ "$flows" != - ]; then
        read -r cond conv rad <<<"$flows"
        [ "$cond" != . ] && line "Conductive heat flow" "$cond" "W"
        [ "$conv" != . ] && line "Convective heat flow" "$conv" "W"
        line "Radiative heat flow" "$rad" "W"
    fi
    if [ "$kind" = both ]; then
        for section in "The last pass" "As the iteration stopped and where the balance closes"; do
            grep -qF "$section" <<<"$layout" || fail "$why: no \"$section\""
        done
        grep -qE "^ *Outside surface temperature Ts_out +74.91 +$ts +°C *$" <<<"$layout" \
            || fail "$why: the iteration's 74.91 is not beside the balance's $ts"
    else
        for section in "The last pass" "the iteration stopped:" "SOLVE" "Figure 1." "As the iteration stopped"; do
            grep -qF "$section" <<<"$layout" && fail "$why: a report of the balance alone has \"$section\""
        done
    fi
done <<'CASES'
the classic wall|25 0.9 100||60.97|390.29|1.08 156.81 232.4|both
insulated fivefold|25 0.9 100|R=0.5|38.63|122.74|0.41 43.51 78.82|alone
taller, on earth|25 0.9 100|R=0.5,L=2.5,g=9.81|38.67|122.66|-|alone
a cooler surroundings|25 0.9 100|T_surr=10|57.73|422.7|. . 283.23|alone
twelve square metres|25 0.9 100|area=12|60.97|4683.5|-|alone
refused by the iteration|-10 0.9 20||6.96|130.39|0.51 60.54 69.34|alone
a textbook's air|20 0.8 40|R=0.3,L=3,g=9.81,k_air=0.0263,nu=1.589e-5,Pr=0.707,offset=273.15|26.48|45.06|-|alone
an insulated wall|0 0.9 60|R=3.5,L=2.7,g=9.81,area=10|2.67|163.8|-|alone
CASES

# The figures that differ from the classic wall's are marked, with the classic value beside
# them; the others are not.
layout=$(pdftotext -layout "$scratch/balance-a-textbook's-air.pdf" -)
for marked in "Wall resistance, per m² \* +R +0.3 +m²·K/W +the classic wall's: 0.1" \
    "Kinematic viscosity of air \* +ν +1.589 × 10⁻⁵ +m²/s +the classic wall's: 1.623 × 10⁻⁵" \
    "Kelvin offset \* +273.15 +K +the classic wall's: 273" "Wall area +A +1 +m² *$" \
    "Surroundings the wall radiates to +T sur +the air's *$"; do
    grep -qE -- "^ *$marked" <<<"$layout" || fail "figures: no line \"$marked\""
done
grep -qF "The iteration gives these entries no answer: No convection correlation applies" \
    <<<"$(pdftotext "$scratch/balance-refused-by-the-iteration.pdf" -)" \
    || fail "refused by the iteration: the report does not say the iteration gives no answer"

# A wall whose balance has no answer: the row with its error, status 1, no file, and why.
status=0
headless --solve -300 0.9 100 --answer balance --wall R=0.5 --report "$scratch/kept.pdf" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || fail "no balance: exit status $status"
grep -q '^-300,0.9,100,' "$scratch/out" || fail "no balance: no row on standard output"
grep -qx "wallheat: No report written: The air lies at or below 0 K, where the wall's energy balance has no answer." \
    "$scratch/err" || fail "no balance: standard error says $(cat "$scratch/err")"
[ "$(cat "$scratch/kept.pdf")" = "an earlier report" ] || fail "no balance: the file was touched"

# What the tolerances do, after the balance answer: the classic wall at 25 ± 0.5 °C, 0.9 ± 0.05
# and 100 ± 1 °C, the figures as computed by hand from the balance (each derivative, the root
# of the summed squares, the box's corners). The classic report keeps its type and takes a
# third page, saying so; another wall's fits two.
tolerance=ambient=0.5,emissivity=0.05,inside=1
headless --solve 25 0.9 100 --tolerance "$tolerance" >"$scratch/solve.out" 2>/dev/null
status=0
headless --solve 25 0.9 100 --tolerance "$tolerance" --report "$scratch/tol.pdf" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "tolerances: exit status $status: $(cat "$scratch/err")"
[ -s "$scratch/err" ] && fail "tolerances: standard error: $(cat "$scratch/err")"
cmp -s "$scratch/out" "$scratch/solve.out" || fail "tolerances: the row differs from --solve's"
grep -qE "^Pages: +3$" <<<"$(pdfinfo "$scratch/tol.pdf")" || fail "tolerances: not three pages"
layout=$(pdftotext -layout "$scratch/tol.pdf" -)
under=$(sed -n '/^\f\?What the tolerances do *$/,$p' <<<"$layout")
[ -n "$under" ] || fail "tolerances: no section \"What the tolerances do\""
for want in "The tolerances, ± each: ambient 0.5 °C, emissivity 0.05, inside 1 °C\." \
    "These tables take the report beyond two pages" \
    "Outside surface temperature Ts_out +60\.97 +0\.74 +59\.76 +62\.21 +°C *$" \
    "Total heat flow +390\.29 +8\.31 +376\.62 +403\.96 +W *$" \
    "Figure +∂/∂ambient +∂/∂emissivity +∂/∂inside *$" \
    "Ts_out +0\.4848 +−11\.05 K +0\.4280? *$" \
    "Q_total +−4\.848 W/K +110\.5 W +5\.720 W/K *$" \
    "For Ts_out, emissivity matters most: its tolerance gives 56 % of the squared uncertainty\." \
    "For Q_total, inside matters most: its tolerance gives 47 % of the squared uncertainty\."; do
    grep -qE -- "^ *$want" <<<"$under" || fail "tolerances: no line \"$want\" under the section"
done
grep -qF "crosses a seam" <<<"$under" && fail "tolerances: a box within one correlation said to cross the seam"
grep -qF "What the tolerances do" <<<"$(pdftotext "$scratch/r.pdf" -)" \
    && fail "no tolerances: the report has a section on them"

headless --solve 25 0.9 100 --wall R=0.5 --tolerance "$tolerance" --report "$scratch/tolwall.pdf" \
    >/dev/null 2>"$scratch/err" || fail "tolerances, another wall: exit status $?: $(cat "$scratch/err")"
grep -qE "^Pages: +2$" <<<"$(pdfinfo "$scratch/tolwall.pdf")" || fail "tolerances, another wall: not two pages"
text=$(pdftotext "$scratch/tolwall.pdf" -)
grep -qF "What the tolerances do" <<<"$text" || fail "tolerances, another wall: no section on them"
grep -qF "beyond two pages" <<<"$text" && fail "tolerances, another wall: says it takes a third page"

# Tolerances that move nothing are not said to matter: the area leaves the surface where it
# is, and tolerances of 0 leave every figure exact.
while IFS='|' read -r why given want; do
    headless --solve 25 0.9 100 --tolerance "$given" --report "$scratch/moves.pdf" >/dev/null 2>&1 \
        || fail "$why: exit status $?"
    text=$(pdftotext "$scratch/moves.pdf" -)
    grep -qF "$want" <<<"$text" || fail "$why: no \"$want\" in the report"
    grep -qF "For Ts_out," <<<"$text" && fail "$why: an input is said to matter to Ts_out"
done <<'MOVES'
the area alone|area=0.1|No tolerance given moves Ts_out.
tolerances of 0|ambient=0,inside=0|Every tolerance given is 0: the figures are exact as they stand.
MOVES

# A box across the seam of the correlations says so in the report as on the command line.
seam="The box of tolerances crosses a seam of the convection correlations, where the figures jump: the uncertainties, being first order, do not hold across it."
headless --solve 25 0.9 45 --tolerance inside=5 --report "$scratch/seam.pdf" >"$scratch/out" 2>"$scratch/err" \
    || fail "across the seam: exit status $?: $(cat "$scratch/err")"
grep -qF "$seam" "$scratch/out" || fail "across the seam: the row does not say so"
grep -qF "$seam" <<<"$(pdftotext -raw "$scratch/seam.pdf" - | tr '\n' ' ' | tr -s ' ')" \
    || fail "across the seam: the report does not say so"

# The report is in SI units: --units us is refused, and no file is written.
status=0
headless --solve 77 0.9 212 --tolerance "$tolerance" --units us --report "$scratch/us.pdf" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 2 ] || fail "--units us: exit status $status"
grep -qxF "wallheat: --report writes its case in °C, W and m² only: leave out --units us." "$scratch/err" \
    || fail "--units us: standard error says $(head -1 "$scratch/err")"
[ -s "$scratch/out" ] && fail "--units us: a row was written"
[ -e "$scratch/us.pdf" ] && fail "--units us: a report was written"

[ "$failures" -eq 0 ] || { echo "$failures report command checks failed"; exit 1; }
echo "report command: every check passed"
