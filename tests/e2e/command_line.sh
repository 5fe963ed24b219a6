#!/usr/bin/env bash
# The command line without a display: each case's exit status, standard output
# and standard error, exactly.
# Usage: command_line.sh WALLHEAT VERSION
set -uo pipefail
program=$1 version=$2

help='Usage: wallheat [options]
The heat a plane wall loses from its outside surface to still air,
by conduction through the air, natural convection and radiation.
Without options, opens the calculator'"'"'s window.

Options:
  -h, --help               Show this help and exit.
  -v, --version            Show the program'"'"'s name and version and exit.
  --solve                  --solve AMBIENT EMISSIVITY INSIDE (°C, no unit, °C):
                           solve one case without a window and write its row.
  --batch <FILE>           Solve each line AMBIENT,EMISSIVITY,INSIDE of FILE
                           ("-" for standard input) and write one row per case.
  --format <csv|tsv|json>  The rows of --solve and --batch as csv (the
                           default), tsv or json.
  --answer <ANSWER>        The rows of --solve and --batch as the classic
                           iteration stops (classic, the default) or where the
                           wall'"'"'s energy balance closes (balance).
  --wall <FIGURES>         With --answer balance: the wall and air, as
                           NAME=VALUE,... of the figures below; a batch may
                           carry them as columns of those names.
  --tolerance <LIST>       ± tolerances as NAME=VALUE,... of ambient,
                           emissivity, inside or the figures below, each in its
                           unit: adds u_NAME, the first-order uncertainty, after
                           each figure of the balance answer. Implies --answer
                           balance.
  --interval               With --tolerance: adds min_NAME and max_NAME after
                           each u_NAME, the figure'"'"'s least and greatest over the
                           box of tolerances.
  --units <si|us>          The units of the balance answer, its inputs, --wall,
                           --tolerance and its columns alike: si (the default)
                           or us (°F, Btu/h, ft², h·ft²·°F/Btu). The classic
                           rows stay in °C and W.
  --report <FILE>          With --solve: also write the case'"'"'s report, a PDF,
                           to FILE; needs no display. A case without an answer
                           writes none.
  --title <TEXT>           The report'"'"'s title.
  --author <NAME>          The report'"'"'s author.
  --paper <a4|letter>      The report'"'"'s paper (the default: the locale'"'"'s).
  --find <NAME>            Find every value of NAME (ambient, emissivity,
                           inside or a figure of --wall) in --range where the
                           balance answer meets --where, and write each one'"'"'s
                           row.
  --where <FIGURE=VALUE>   With --find: the target, one FIGURE=VALUE of the
                           balance answer'"'"'s results, such as Ts_out=60.
  --ambient <VALUE>        With --find: the ambient temperature, °C.
  --emissivity <VALUE>     With --find: the emissivity.
  --inside <VALUE>         With --find: the inside temperature, °C.
  --range <FROM:TO>        With --find: the range searched, FROM:TO (the
                           default depends on NAME; see the README).

Figures of --wall, with their units and defaults:
  R       the wall'"'"'s thermal resistance, m²·K/W (0.1)
  L       the wall'"'"'s height, m (1)
  g       gravity, m/s² (10)
  k_air   the air'"'"'s thermal conductivity, W/m·K (0.03)
  nu      the air'"'"'s kinematic viscosity, m²/s (1.623e-5)
  Pr      the air'"'"'s Prandtl number (0.71)
  T_surr  the temperature of the surroundings it radiates to, °C (the air'"'"'s)
  area    the wall'"'"'s surface, m² (1)
  offset  the kelvin value of 0 °C, K (273)
  layers  instead of R: the wall'"'"'s layers, THICKNESS:CONDUCTIVITY joined by +,
          m and W/m·K, their resistances added (0.1:0.72+0.1:0.04 is 2.639)

Units of the balance answer'"'"'s columns, --units si and --units us:
  ambient, inside, T_surr, Ts_out   °C | °F
  Q_total, Q_cond, Q_conv, Q_rad    W | Btu/h
  h_nc, h_rad                       W/m²·K | Btu/h·ft²·°F
  R                                 m²·K/W | h·ft²·°F/Btu
  L                                 m | ft
  g                                 m/s² | ft/s²
  k_air                             W/m·K | Btu/h·ft·°F
  nu                                m²/s | ft²/s
  area                              m² | ft²
  offset                            K | K
  u_NAME, min_NAME and max_NAME are in NAME'"'"'s unit; emissivity, Pr, the shares
  and Ra have none.
'

# name ^ arguments (one word each, or none) ^ status ^ stdout ^ stderr, where
# "usage: REASON" stands for the reason's line followed by the whole help
cases=(
    "help^--help^0^$help^"
    "short help^-h^0^$help^"
    "version^--version^0^wallheat $version
^"
    "short version^-v^0^wallheat $version
^"
    "help wins over version^--version --help^0^$help^"
    "unknown option^--bogus^2^^usage: Unknown option 'bogus'."
    "unknown short option^-x^2^^usage: Unknown option 'x'."
    "a value after a flag^--version=2^2^^usage: Unexpected value after '--version'."
    "a file argument^notes.txt^2^^usage: Unexpected argument: notes.txt."
    "a report without a case^--report r.pdf^2^^usage: --report applies only to --solve."
    "a report of a batch^--batch cases.csv --report r.pdf^2^^usage: --report applies only to --solve."
    "a title without a report^--solve 25 0.9 100 --title Wall^2^^usage: --title applies only to --report."
    "an author without a report^--solve 25 0.9 100 --author Someone^2^^usage: --author applies only to --report."
    "two reports^--solve 25 0.9 100 --report a.pdf --report b.pdf^2^^usage: --report is given more than once."
    "an unknown paper^--solve 25 0.9 100 --report r.pdf --paper a5^2^^usage: Unknown paper \"a5\": use a4 or letter."
    "a report without its file^--solve 25 0.9 100 --report=^2^^usage: --report needs a file name."
    "no options and no display^^1^^wallheat: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); try: xvfb-run -a wallheat
"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
for row in "${cases[@]}"; do
    IFS='^' read -r -d '' name args status out err <<<"$row" || true
    err=${err%$'\n'} # the here-string's own line end
    [[ $err == "usage: "* ]] && err="wallheat: ${err#usage: }"$'\n'"$help"
    read -r -a argv <<<"$args"
    got=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "${argv[@]}" \
        >"$scratch/out" 2>"$scratch/err" </dev/null || got=$?
    printf '%s' "$out" >"$scratch/want-out"
    printf '%s' "$err" >"$scratch/want-err"
    ok=true
    [ "$got" -eq "$status" ] || { echo "FAIL: $name: exit status $got, expected $status"; ok=false; }
    cmp -s "$scratch/out" "$scratch/want-out" \
        || { echo "FAIL: $name: standard output differs"; diff "$scratch/want-out" "$scratch/out"; ok=false; }
    cmp -s "$scratch/err" "$scratch/want-err" \
        || { echo "FAIL: $name: standard error differs"; diff "$scratch/want-err" "$scratch/err"; ok=false; }
    if $ok; then echo "ok: $name"; else failures=$((failures + 1)); fi
done
[ "$failures" -eq 0 ] || { echo "$failures of ${#cases[@]} command-line cases failed"; exit 1; }
echo "command line: all ${#cases[@]} cases exit and print as expected"
