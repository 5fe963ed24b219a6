#!/usr/bin/env bash
# Runs the real program on a table of inputs and compares standard output byte for
# byte, the exit status, and what standard error says. Usage: cli_rows.sh WALLHEAT
set -u
wallheat=${1:?usage: cli_rows.sh WALLHEAT}
case $wallheat in /*) ;; *) wallheat=$PWD/$wallheat ;; esac # some cases run in another folder
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display: the command line must not need one.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

H='ambient,emissivity,inside,Ts_out,Q_total,Q_cond,Q_conv,Q_rad,share_cond,share_conv,share_rad,h_nc,h_rad,passes,Q_wall,Ts_balance,Q_balance,notice,error'
T=$(printf '%s' "$H" | tr , '\t')
# What follows the echoed 25,0.9,100: its results, the balance check, the notice, no error.
OFF_BALANCE="The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W and the surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with 390.29 W."
TYPICAL_RESULTS=",74.91,500.81,1.5,193.85,305.46,0.003,0.3871,0.6099,3.88,6.12,1,250.9,60.97,390.29,\"$OFF_BALANCE\","
TYPICAL="25,0.9,100$TYPICAL_RESULTS"
TWO='20,0.8,40,31.11,87.57,0.33,33.53,53.71,0.0038,0.3829,0.6133,3.02,4.83,2,88.9,31.19,88.09,,'
NAN1='"Ambient Temprature, T∞ (°C) is not a number: type a decimal number such as 25, 0.9 or 1e2."'
NAN2='"Emissivity of the wall, ϵ is not a number: type a decimal number such as 25, 0.9 or 1e2."'
NAN3='"Ts_in(°C) is not a number: type a decimal number such as 25, 0.9 or 1e2."'
# A refusal names the first character that does not belong (csv doubles a quote).
contains() { printf '"%s contains %s%s' "$1" "$2" "${3:-: type a decimal number such as 25, 0.9 or 1e2.\"}"; }
A='Ambient Temprature, T∞ (°C)' M='Emissivity of the wall, ϵ' S='Ts_in(°C)'
NOCORR='"No convection correlation applies: the ambient temperature lies between about −136 °C and just above 0 °C, where they do not. Change the ambient temperature; the wall'"'"'s energy balance closes at 6.96 °C with 130.39 W through the wall."'
FILM="The film temperature came to exactly 0 K and cannot be divided by: change the ambient temperature; the wall's energy balance closes at -74.95 °C with 949.47 W through the wall."
E=',,,,,,,,,,,,,,,,' # the fifteen empty result, passes, check and notice columns of a failed row
# A refused case whose entries were read: its results, passes and Q_wall empty, where the
# balance closes, no notice.
refused() { printf ',,,,,,,,,,,,,%s,%s,,' "$1" "$2"; }
fields() { echo "\"Line $1 has $2, not 3: write the ambient temperature, the emissivity and the inside temperature, separated by commas.\""; }

# check NAME STATUS EXPECTED_OUT STDERR_PATTERN [ARGS...]: runs WALLHEAT ARGS with
# standard input from $work/in; EXPECTED_OUT is the whole standard output, each line
# ending in a line end; STDERR_PATTERN is a grep -E pattern, or "" for an empty stderr, or
# for status 1 one line that counts the cases without an answer.
check() {
    local name=$1 status=$2 expected=$3 pattern=$4
    shift 4
    local got
    timeout 60 "$wallheat" "$@" <"$work/in" >"$work/out" 2>"$work/err"
    got=$?
    local problems=
    [ "$got" = "$status" ] || problems+=" exit $got, not $status;"
    printf '%s' "$expected" >"$work/expected"
    cmp -s "$work/out" "$work/expected" || problems+=" standard output differs;"
    if [ -z "$pattern" ] && [ "$status" = 1 ]; then
        [ "$(wc -l <"$work/err")" = 1 ] \
            && grep -q -E '^wallheat: [0-9,]+ of [0-9,]+ cases? ha(s|ve) no answer; the error column says why\.$' "$work/err" \
            || problems+=" standard error does not count the cases without an answer;"
    elif [ -z "$pattern" ]; then
        [ -s "$work/err" ] && problems+=" standard error is not empty;"
    else
        grep -q -E -- "$pattern" "$work/err" || problems+=" standard error lacks /$pattern/;"
    fi
    if [ -n "$problems" ]; then
        echo "FAIL: $name:$problems"
        diff <(cat "$work/expected") "$work/out" | head -n 20
        sed 's/^/  stderr: /' "$work/err" | head -n 5
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# batch NAME STATUS INPUT EXPECTED_OUT [PATTERN]: INPUT (printf format) as the file given to --batch.
batch() {
    printf -- "$3" >"$work/case.csv"
    : >"$work/in"
    check "$1" "$2" "$4" "${5-}" --batch "$work/case.csv"
}

rows() { printf '%s\n' "$@"; }

echo "-- --batch: faults in the input, one row each"
batch "header, then cases" 0 'ambient,emissivity,inside\n25,0.9,100\n20,0.8,40\n' "$(rows "$H" "$TYPICAL" "$TWO")"$'\n'
batch "no header" 0 '25,0.9,100\n' "$(rows "$H" "$TYPICAL")"$'\n'
batch "a header with blanks around its names" 0 ' ambient , emissivity,inside\n25,0.9,100\n' "$(rows "$H" "$TYPICAL")"$'\n'
batch "header only" 0 'ambient,emissivity,inside\n' "$H"$'\n'
batch "empty file" 0 '' "$H"$'\n'
batch "blank lines are skipped" 0 '\n25,0.9,100\n   \n\t\n\r\n\n20,0.8,40\n\n' "$(rows "$H" "$TYPICAL" "$TWO")"$'\n'
batch "CRLF line ends" 0 'ambient,emissivity,inside\r\n25,0.9,100\r\n20,0.8,40\r\n' "$(rows "$H" "$TYPICAL" "$TWO")"$'\n'
batch "byte-order mark before the header" 0 '\xef\xbb\xbfambient,emissivity,inside\r\n25,0.9,100\r\n' "$(rows "$H" "$TYPICAL")"$'\n'
batch "byte-order mark before a case" 0 '\xef\xbb\xbf25,0.9,100\n' "$(rows "$H" "$TYPICAL")"$'\n'
batch "a mark on a later line is text" 1 '25,0.9,100\n\xef\xbb\xbf20,0.8,40\n' "$(rows "$H" "$TYPICAL" $'\xef\xbb\xbf'"20,0.8,40$E$(contains "$A" "U+FEFF ZERO WIDTH NO-BREAK SPACE")")"$'\n'
batch "last line without a line end" 0 '25,0.9,100\n20,0.8,40' "$(rows "$H" "$TYPICAL" "$TWO")"$'\n'
batch "a header after the first line is a case" 1 '25,0.9,100\nambient,emissivity,inside\n' "$(rows "$H" "$TYPICAL" "ambient,emissivity,inside$E$(contains "$A" "“a”")")"$'\n'
batch "too few fields, and the rest goes on" 1 '25,0.9\n20,0.8,40\n25\n' \
    "$(rows "$H" "25,0.9,$E$(fields 1 '2 fields')" "$TWO" "25,,$E$(fields 3 '1 field')")"$'\n'
batch "too many fields: the first three are echoed" 1 '25,0.9,100,7\n25,0.9,100,\n' \
    "$(rows "$H" "$TYPICAL" | head -n 1; rows "25,0.9,100$E$(fields 1 '4 fields')" "25,0.9,100$E$(fields 2 '4 fields')")"$'\n'
batch "an empty field is an entry that is not a number" 1 '25,,100\n' "$(rows "$H" "25,,100$E$NAN2")"$'\n'
batch "a failed case does not stop the rest" 1 '-182,0.9,20\n25,0.9,100\n' "$(rows "$H" "-182,0.9,20$(refused -74.95 949.47)$FILM" "$TYPICAL")"$'\n'
batch "quoted fields read as their text" 0 '"25","0.9"," 100 "\n' "$(rows "$H" "25,0.9, 100 $TYPICAL_RESULTS")"$'\n'
batch "a quoted comma is in the field, not between fields" 1 '"2,5",0.9,100\n' "$(rows "$H" "\"2,5\",0.9,100$E$(contains "$A" "“,” (a comma)" ': use a point for decimals."')")"$'\n'
batch "a doubled quote is one quote" 1 '25,"0""9",100\n' "$(rows "$H" "25,\"0\"\"9\",100$E$(contains "$M" "“\"\"”")")"$'\n'
batch "an empty quoted field" 1 '25,0.9,""\n' "$(rows "$H" "25,0.9,$E$NAN3")"$'\n'
batch "a quote inside an unquoted field is text" 1 '25,0.9,1"00\n' "$(rows "$H" "25,0.9,\"1\"\"00\"$E$(contains "$S" "“\"\"”")")"$'\n'
batch "a quote left open: its row says so" 1 '25,"0.9,100\n20,0.8,40\n' \
    "$(rows "$H" "25,,${E}Line 1 has a quote that is not closed: a quoted field ends with a quote on its own line." "$TWO")"$'\n'
batch "text after a closing quote" 1 '"25"x,0.9,100\n' \
    "$(rows "$H" ",,${E}Line 1 has text after the closing quote of a field: a comma or the line's end must follow it.")"$'\n'

# A line of a megabyte: the inside temperature after a million blanks, echoed whole.
blanks=$(head -c 1048576 /dev/zero | tr '\0' ' ')
printf '25,0.9,%s100\n20,0.8,40\n' "$blanks" >"$work/case.csv"
: >"$work/in"
check "a line of a megabyte" 0 "$(rows "$H" "25,0.9,${blanks}100$TYPICAL_RESULTS" "$TWO")"$'\n' "" \
    --batch "$work/case.csv"
# Past 4 MiB a line is not read; the lines after it are.
{ printf '25,0.9,'; head -c 4194304 /dev/zero | tr '\0' '1'; printf '\n20,0.8,40\n'; } >"$work/case.csv"
check "a line longer than 4 MiB" 1 "$(rows "$H" ",,$E\"Line 1 is longer than 4,194,304 bytes and was not read: a case is three short fields.\"" "$TWO")"$'\n' "" \
    --batch "$work/case.csv"

printf '25,0.9,100\n20,0.8,40\n' >"$work/in"
check "standard input as -" 0 "$(rows "$H" "$TYPICAL" "$TWO")"$'\n' "" --batch -
: >"$work/in"
check "a file that does not exist" 2 "" "^wallheat: cannot open $work/missing.csv: No such file or directory\$" --batch "$work/missing.csv"
# An input that cannot be read leaves standard output empty: no header without a row.
check "a directory" 2 "" "^wallheat: cannot read $work: Is a directory\$" --batch "$work"

# A file's name is its bytes as given: one that is not UTF-8 opens, written either way.
name=$work/$'\xff\xfe'-cases.csv
printf '25,0.9,100\n' >"$name"
check "a file name that is not UTF-8" 0 "$(rows "$H" "$TYPICAL")"$'\n' "" --batch "$name"
check "a file name that is not UTF-8, after --batch=" 0 "$(rows "$H" "$TYPICAL")"$'\n' "" --batch="$name"

echo "-- --solve: exact rows in each format"
: >"$work/in"
check "csv" 0 "$(rows "$H" "$TYPICAL")"$'\n' "" --solve 25 0.9 100
check "csv is the default, and --format may come first" 0 "$(rows "$H" "$TWO")"$'\n' "" --format csv --solve 20 0.8 40
check "negative values are values, not options" 0 "$(rows "$H" "-150,0.9,20,15.24,727.86,4.96,651.37,71.53,0.0068,0.8949,0.0983,3.94,0.43,2,47.6,-57.8,778.02,\"The iteration stopped after 2 passes at 15.24 °C, where the wall conducts 47.6 W and the surface gives off 727.86 W; the wall's energy balance closes at -57.8 °C with 778.02 W.\",")"$'\n' "" --solve -150 0.9 20
check "a value that looks like an option" 1 "$(rows "$H" "-h,0.9,20$E$(contains "$A" "“h”")")"$'\n' "" --solve -h 0.9 20
check "signed zeros" 0 "$(rows "$H" "25,-0.0,100,90.21,255.24,1.96,253.28,-0.0,0.0077,0.9923,0,3.88,-0.0,1,97.9,75.43,245.71,\"The iteration stopped after 1 pass at 90.21 °C, where the wall conducts 97.9 W and the surface gives off 255.24 W; the wall's energy balance closes at 75.43 °C with 245.71 W.\",")"$'\n' "" --solve 25 -0.0 100
check "a failure" 1 "$(rows "$H" "-10,0.9,20$(refused 6.96 130.39)$NOCORR")"$'\n' "" --solve -10 0.9 20
check "a failure is counted on standard error" 1 "$(rows "$H" "-10,0.9,20$(refused 6.96 130.39)$NOCORR")"$'\n' '^wallheat: 1 of 1 case has no answer; the error column says why\.$' --solve -10 0.9 20
check "tsv" 0 "$(rows "$T" $'25\t0.9\t100\t74.91\t500.81\t1.5\t193.85\t305.46\t0.003\t0.3871\t0.6099\t3.88\t6.12\t1\t250.9\t60.97\t390.29\t'"$OFF_BALANCE"$'\t')"$'\n' "" --solve 25 0.9 100 --format tsv
check "tsv escapes a tab and a backslash in a field" 1 "$(rows "$T" $'25\\t\t0.9\\\\\t100\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tEmissivity of the wall, ϵ contains “\\\\”: type a decimal number such as 25, 0.9 or 1e2.')"$'\n' "" --solve $'25\t' '0.9\' 100 --format tsv
check "json" 0 '{"ambient":"25","emissivity":"0.9","inside":"100","Ts_out":74.91,"Q_total":500.81,"Q_cond":1.5,"Q_conv":193.85,"Q_rad":305.46,"share_cond":0.003,"share_conv":0.3871,"share_rad":0.6099,"h_nc":3.88,"h_rad":6.12,"passes":1,"Q_wall":250.9,"Ts_balance":60.97,"Q_balance":390.29,"notice":"'"$OFF_BALANCE"'","error":""}'$'\n' "" --solve 25 0.9 100 --format json
check "json numbers keep whole zeros and -0.0 apart" 0 '{"ambient":"25","emissivity":"0","inside":"10","Ts_out":10.76,"Q_total":0.0,"Q_cond":0.0,"Q_conv":0,"Q_rad":-0.0,"share_cond":0,"share_conv":0,"share_rad":0,"h_nc":0.99,"h_rad":0.0,"passes":3,"Q_wall":-7.6,"Ts_balance":13.54,"Q_balance":-35.37,"notice":"The iteration stopped after 3 passes at 10.76 °C, where the wall conducts -7.6 W and the surface gives off 0.0 W; the wall'"'"'s energy balance closes at 13.54 °C with -35.37 W. The inside is colder than the air: heat flows into the wall, 35.37 W at the balance, and the flows shown count outward heat only.","error":""}'$'\n' "" --solve 25 0 10 --format=json
check "json escapes quotes and control bytes, and replaces bytes that are not UTF-8" 1 '{"ambient":"\"25\"","emissivity":"0.9\u0001","inside":"1'$'\xef\xbf\xbd''","Ts_out":null,"Q_total":null,"Q_cond":null,"Q_conv":null,"Q_rad":null,"share_cond":null,"share_conv":null,"share_rad":null,"h_nc":null,"h_rad":null,"passes":null,"Q_wall":null,"Ts_balance":null,"Q_balance":null,"notice":"","error":"Ambient Temprature, T∞ (°C) contains “\"”: type a decimal number such as 25, 0.9 or 1e2."}'$'\n' "" --solve '"25"' $'0.9\x01' $'1\xff' --format json
printf 'ambient,emissivity,inside\n25,0.9,100\n-182,0.9,20\n' >"$work/in"
check "json: one object a line and no header" 1 '{"ambient":"25","emissivity":"0.9","inside":"100","Ts_out":74.91,"Q_total":500.81,"Q_cond":1.5,"Q_conv":193.85,"Q_rad":305.46,"share_cond":0.003,"share_conv":0.3871,"share_rad":0.6099,"h_nc":3.88,"h_rad":6.12,"passes":1,"Q_wall":250.9,"Ts_balance":60.97,"Q_balance":390.29,"notice":"'"$OFF_BALANCE"'","error":""}
{"ambient":"-182","emissivity":"0.9","inside":"20","Ts_out":null,"Q_total":null,"Q_cond":null,"Q_conv":null,"Q_rad":null,"share_cond":null,"share_conv":null,"share_rad":null,"h_nc":null,"h_rad":null,"passes":null,"Q_wall":null,"Ts_balance":-74.95,"Q_balance":949.47,"notice":"","error":"'"$FILM"'"}'$'\n' "" --batch - --format json

echo "-- usage errors: status 2, the reason and the usage on standard error, nothing on standard output"
: >"$work/in"
usage() { local name=$1 reason=$2; shift 2; check "$name" 2 "" "^wallheat: $reason" "$@"; grep -q '^Usage: wallheat' "$work/err" || { echo "FAIL: $name: no usage"; failures=$((failures + 1)); }; }
usage "--solve without its three values" '--solve needs three values: AMBIENT EMISSIVITY INSIDE\.$' --solve 25 0.9
usage "--solve and --batch" '--solve and --batch cannot be used together\.$' --solve 25 0.9 100 --batch -
usage "--batch before --solve" '--solve and --batch cannot be used together\.$' --batch - --solve 25 0.9 100
usage "--solve twice" '--solve is given more than once\.$' --solve 25 0.9 100 --solve 1 2 3
usage "a fourth value" 'Unexpected argument: 7\.$' --solve 25 0.9 100 7
usage "--format alone" '--format applies only to --solve or --batch\.$' --format csv
usage "an unknown format" 'Unknown format "xml": use csv, tsv or json\.$' --solve 25 0.9 100 --format xml
usage "--format without its value" "Missing value after '--format'\\.\$" --solve 25 0.9 100 --format
usage "--batch without its file" "Missing value after '--batch'\\.\$" --batch
usage "--batch twice" '--batch is given more than once\.$' --batch a --batch b

echo "-- the word after --batch or --format is its value, whatever it looks like; after -- no word is an option"
cd "$work" || exit 1
printf '25,0.9,100\n' >./--solve
printf '20,0.8,40\n' >./--
: >"$work/in"
check "--batch --solve opens a file named --solve" 0 "$(rows "$H" "$TYPICAL")"$'\n' "" --batch --solve
check "--batch --solve --format tsv" 0 "$(rows "$T" $'25\t0.9\t100\t74.91\t500.81\t1.5\t193.85\t305.46\t0.003\t0.3871\t0.6099\t3.88\t6.12\t1\t250.9\t60.97\t390.29\t'"$OFF_BALANCE"$'\t')"$'\n' "" --batch --solve --format tsv
check "--batch -- opens a file named --" 0 "$(rows "$H" "$TWO")"$'\n' "" --batch --
cd - >/dev/null || exit 1
usage "a -- that is --batch's value ends no options" '--solve and --batch cannot be used together\.$' --batch -- --solve 25 0.9 100
usage "--format's value is not taken for --solve" 'Unexpected argument: 25\.$' --format --solve 25 0.9 100
usage "-- as --batch's file, with a word after it" '--batch takes the word after it as its file, and that word is "--"; to name the file -x, write --batch -x or --batch=-x\.$' --batch -- -x
usage "-- as --report's file, with a word after it" '--report takes the word after it as its file, and that word is "--"; to name the file r\.pdf, write --report r\.pdf or --report=r\.pdf\.$' --solve 25 0.9 100 --report -- r.pdf
usage "a title over 1,000 characters" '--title has 1,001 characters, more than the 1,000 a report.s title may have\.$' --solve 25 0.9 100 --report "$work/t.pdf" --title "$(printf '\xc3\xa9%.0s' $(seq 1001))"
usage "a title that is not UTF-8" '--title is not UTF-8 text: a report.s title is written in UTF-8\.$' --solve 25 0.9 100 --report "$work/t.pdf" --title=$'North\xff wall'
usage "after --, an option is an argument" 'Unexpected argument: --batch\.$' -- --batch x
usage "after --, --solve is an argument" 'Unexpected argument: --solve\.$' --batch - -- --solve 25 0.9 100
usage "after --solve's values, -- ends the options" 'Unexpected argument: --format\.$' --solve 25 0.9 100 -- --format csv

echo "-- closed pipes and streams: the batch ends with a message, it does not hang or crash"
seq 1 200000 | sed 's/.*/25,0.9,100/' >"$work/big.csv"
# A reader that goes away has a status of its own, 3: 2 is a usage error or an unreadable input.
timeout 60 "$wallheat" --batch "$work/big.csv" 2>"$work/err" | head -1 >/dev/null
status=${PIPESTATUS[0]}
if [ "$status" = 3 ] && grep -q '^wallheat: cannot write the results: Broken pipe$' "$work/err"; then
    echo "ok: a reader that goes away"
else
    echo "FAIL: a reader that goes away: exit $status"; cat "$work/err"; failures=$((failures + 1))
fi
for args in "--batch $work/big.csv" "--solve 25 0.9 100"; do
    timeout 60 "$wallheat" $args >&- 2>"$work/err"
    status=$?
    if [ "$status" = 2 ] && grep -q '^wallheat: cannot write the results: standard output is closed$' "$work/err"; then
        echo "ok: standard output closed: ${args%% *}"
    else
        echo "FAIL: standard output closed: ${args%% *}: exit $status"; cat "$work/err"; failures=$((failures + 1))
    fi
done
# A closed standard input is refused alike by each of its names, and nothing is written.
for name in - /dev/stdin; do
    timeout 60 "$wallheat" --batch "$name" <&- >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" = 2 ] && grep -q '^wallheat: cannot read standard input: it is closed$' "$work/err" \
        && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ]; then
        echo "ok: standard input closed: $name"
    else
        echo "FAIL: standard input closed: $name: exit $status"; cat "$work/err" "$work/out"; failures=$((failures + 1))
    fi
done

echo "$failures failed"
[ "$failures" = 0 ]
