#!/usr/bin/python3
"""The balance answer's rows as a csv and a json reader get them from the program.

Runs `--solve ... --answer balance` with `--wall` for each case of the table of checks,
then one `--batch` whose rows carry the wall's figures as columns of their own, and reads
the rows back with Python's csv and json modules: every figure to the digit, the figures
echoed, the columns in order, the notices and the refusals of figures that make no sense.
Usage: balance_answer_test.py WALLHEAT
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

SHARED = ["Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
          "share_rad", "h_nc", "h_rad"]
COLUMNS = ["ambient", "emissivity", "inside"] + SHARED + ["Ra", "regime", "notice", "error"]
FIGURES = ["R", "L", "g", "k_air", "nu", "Pr", "T_surr", "area", "offset"]

# (why, ambient, emissivity, inside, figures, Ts_out, Q_total, flows or None, more)
CHECKS = [
    ("the classic wall", "25", "0.9", "100", {}, "60.97", "390.29", ("1.08", "156.81", "232.4"),
     {"h_nc": "4.36", "h_rad": "6.46", "regime": "turbulent"}),
    ("insulated fivefold", "25", "0.9", "100", {"R": "0.5"}, "38.63", "122.74",
     ("0.41", "43.51", "78.82"), {}),
    ("taller, on earth", "25", "0.9", "100", {"R": "0.5", "L": "2.5", "g": "9.81"}, "38.67",
     "122.66", None, {}),
    ("a cooler surroundings", "25", "0.9", "100", {"T_surr": "10"}, "57.73", "422.7", None,
     {"Q_rad": "283.23"}),
    ("twelve square metres", "25", "0.9", "100", {"area": "12"}, "60.97", "4683.5", None, {}),
    ("refused by the iteration", "-10", "0.9", "20", {}, "6.96", "130.39",
     ("0.51", "60.54", "69.34"), {}),
    ("a textbook's air", "20", "0.8", "40",
     {"R": "0.3", "L": "3", "g": "9.81", "k_air": "0.0263", "nu": "1.589e-5", "Pr": "0.707",
      "offset": "273.15"}, "26.48", "45.06", None, {}),
    ("an insulated wall", "0", "0.9", "60", {"R": "3.5", "L": "2.7", "g": "9.81", "area": "10"},
     "2.67", "163.8", None, {}),
]

# (why, the figure's name, its text, the sentence that refuses it)
REFUSED = [
    ("no resistance", "R", "0", "The wall's thermal resistance R must be above 0 m²·K/W."),
    ("a negative height", "L", "-1", "The wall's height L must be above 0 m."),
    ("no viscosity", "nu", "0", "The air's kinematic viscosity nu must be above 0 m²/s."),
    ("no area", "area", "-2", "The wall's surface area must be above 0 m²."),
    ("surroundings at 0 K", "T_surr", "-273",
     "The temperature of the surroundings it radiates to T_surr lies at or below 0 K: give a "
     "temperature above it."),
    ("a text that is no number", "R", "3,5",
     "The wall's thermal resistance R contains “,” (a comma): use a point for decimals."),
    ("a unit typed in", "L", "2.7m",
     "The wall's height L contains “m”: type a decimal number such as 25, 0.9 or 1e2."),
]

failures = []


def check(why, got, expected):
    if got != expected:
        failures.append(f"{why}: {got!r}, expected {expected!r}")


def run(program, *arguments, stdin=None):
    return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C.UTF-8"), check=False)


def wall(figures):
    return ",".join(f"{name}={value}" for name, value in figures.items())


def check_row(why, row, case):
    _, _, _, _, _, ts, total, flows, more = case
    check(f"{why}: Ts_out", row["Ts_out"], ts)
    check(f"{why}: Q_total", row["Q_total"], total)
    if flows:
        for name, value in zip(["Q_cond", "Q_conv", "Q_rad"], flows):
            check(f"{why}: {name}", row[name], value)
    for name, value in more.items():
        check(f"{why}: {name}", row[name], value)
    check(f"{why}: error", row["error"], "")


def main(program):
    for case in CHECKS:
        why, ambient, emissivity, inside, figures = case[:5]
        extra = ["--wall", wall(figures)] if figures else []
        for form in ["csv", "json"]:
            done = run(program, "--solve", ambient, emissivity, inside, "--answer", "balance",
                       "--format", form, *extra)
            check(f"{why} ({form}): status", done.returncode, 0)
            if form == "csv":
                rows = list(csv.DictReader(io.StringIO(done.stdout)))
                check(f"{why}: columns", list(rows[0].keys()), COLUMNS)
                check_row(why, rows[0], case)
            else:
                row = json.loads(done.stdout)
                # json gives the figures as numbers: read back, they are the csv's digits.
                check_row(f"{why} (json)", {k: v if isinstance(v, str) else repr(v)
                                            for k, v in row.items()}, case)

    # One batch, each row its own wall: every figure column echoed, in the figures' order,
    # whatever order the header gives them in.
    header = ["inside", "ambient", "emissivity"] + list(reversed(FIGURES))
    lines = [",".join(header)]
    for _, ambient, emissivity, inside, figures, *_ in CHECKS:
        lines.append(",".join([inside, ambient, emissivity]
                              + [figures.get(name, "") for name in reversed(FIGURES)]))
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        path = f.name
    try:
        done = run(program, "--batch", path, "--answer", "balance")
        check("batch: status", done.returncode, 0)
        rows = list(csv.DictReader(io.StringIO(done.stdout)))
        check("batch: columns", list(rows[0].keys()), COLUMNS[:3] + FIGURES + COLUMNS[3:])
        for case, row in zip(CHECKS, rows):
            check_row(f"batch, {case[0]}", row, case)
            for name in FIGURES:
                check(f"batch, {case[0]}: {name} echoed", row[name], case[4].get(name, ""))
        # The classic rows take no figure from the columns: they are notes, as before.
        classic = run(program, "--batch", path)
        plain = run(program, "--batch", "-", stdin="ambient,emissivity,inside\n"
                    + "\n".join(f"{c[1]},{c[2]},{c[3]}" for c in CHECKS) + "\n")
        check("classic batch with figure columns", classic.stdout, plain.stdout)
    finally:
        os.unlink(path)

    # --wall sets the batch's wall; a row's own figure wins over it, an empty one keeps it.
    done = run(program, "--batch", "-", "--answer", "balance", "--wall", "R=0.5",
               stdin="ambient,emissivity,inside,R\n25,0.9,100,\n25,0.9,100,0.1\n")
    rows = list(csv.DictReader(io.StringIO(done.stdout)))
    check("--wall beneath a column", [r["Ts_out"] for r in rows], ["38.63", "60.97"])

    for why, name, value, sentence in REFUSED:
        done = run(program, "--solve", "25", "0.9", "100", "--answer", "balance", "--wall",
                   f"{name}={value}")
        check(f"--wall, {why}: status", done.returncode, 2)
        # On the command line a comma ends the figure, so "3,5" is "R=3" and a stray "5".
        said = ('--wall takes NAME=VALUE separated by commas, not "5"; write decimals with a '
                'point.') if value == "3,5" else sentence
        check(f"--wall, {why}: said", done.stderr.splitlines()[0], f"wallheat: {said}")
        cell = f'"{value}"' if "," in value else value
        done = run(program, "--batch", "-", "--answer", "balance",
                   stdin=f"ambient,emissivity,inside,{name}\n25,0.9,100,{cell}\n25,0.9,100,\n")
        check(f"column, {why}: status", done.returncode, 1)
        rows = list(csv.DictReader(io.StringIO(done.stdout)))
        check(f"column, {why}: error", rows[0]["error"], sentence)
        check(f"column, {why}: no figures", rows[0]["Ts_out"], "")
        check(f"column, {why}: the next row", rows[1]["Ts_out"], "60.97")

    # json gives a case without an answer as nulls beside its error, and stays one object a line.
    done = run(program, "--batch", "-", "--answer", "balance", "--format", "json",
               stdin="ambient,emissivity,inside,area\n25,0.9,100,0\n-300,0.9,20,\n")
    rows = [json.loads(line) for line in done.stdout.splitlines()]
    check("json refused: nulls", [rows[0][name] for name in SHARED + ["Ra"]], [None] * 11)
    check("json refused: error", rows[0]["error"], "The wall's surface area must be above 0 m².")
    check("json refused: echoed", rows[0]["area"], "0")
    check("json below 0 K: error", rows[1]["error"],
          "The air lies at or below 0 K, where the wall's energy balance has no answer.")

    # Where the balance closes three times, the answer and the notice naming the others.
    done = run(program, "--solve", "-10", "0.9", "6.9", "--answer", "balance")
    row = next(csv.DictReader(io.StringIO(done.stdout)))
    check("three closings: Ts_out", row["Ts_out"], "-0.12")
    check("three closings: regime", row["regime"], "laminar")
    check("three closings: notice", row["notice"],
          "The balance also closes at -0.06 °C and -0.04 °C; the answer is the stable one a "
          "surface starting at the air's temperature settles at.")
    # Heat into the wall, signed, with its notice.
    done = run(program, "--solve", "25", "0.9", "20", "--answer", "balance")
    row = next(csv.DictReader(io.StringIO(done.stdout)))
    check("inward: Q_total", row["Q_total"], "-21.59")
    check("inward: notice", row["notice"],
          "Heat flows into the wall: 21.59 W at the balance, so the total and the flows are "
          "negative.")

    for arguments, said in [
        (["--solve", "25", "0.9", "100", "--wall", "R=1"],
         "--wall applies only to --answer balance: the classic iteration answers the classic "
         "wall alone."),
        (["--solve", "25", "0.9", "100", "--answer", "best"],
         'Unknown answer "best": use classic or balance.'),
        (["--solve", "25", "0.9", "100", "--answer", "balance", "--wall", "H=2"],
         '--wall has no figure "H": use R, L, g, k_air, nu, Pr, T_surr, area or offset.'),
        (["--solve", "25", "0.9", "100", "--answer", "balance", "--wall", "R=1,R=2"],
         "--wall names R more than once."),
    ]:
        done = run(program, *arguments)
        check(f"{arguments}: status", done.returncode, 2)
        check(f"{arguments}: said", done.stderr.splitlines()[0], f"wallheat: {said}")

    # A wall of layers is the wall of their resistances added: the same row as that R.
    for layers, R, more in [
        ("0.1:0.72+0.1:0.04", 0.1 / 0.72 + 0.1 / 0.04, ",L=2.7,g=9.81,area=10"),
        ("0.2:0.5", 0.2 / 0.5, ""),
        ("0.01:50+0.15:0.035+0.012:0.25", 0.01 / 50 + 0.15 / 0.035 + 0.012 / 0.25, ""),
    ]:
        rows = [next(csv.DictReader(io.StringIO(run(program, "--solve", "0", "0.9", "60",
                                                    "--answer", "balance", "--wall",
                                                    wall_text).stdout)))
                for wall_text in (f"layers={layers}{more}", f"R={R!r}{more}")]
        check(f"layers {layers}: the row of R={R!r}", rows[0], rows[1])
        check(f"layers {layers}: answered", rows[0]["error"], "")
    check("2.639", round(0.1 / 0.72 + 0.1 / 0.04, 3), 2.639)
    for wall_text, said in [
        ("R=1,layers=0.1:0.72",
         "The wall's resistance is given both as R and as layers: give one of them."),
        ("layers=0.1:0.72,R=1",
         "The wall's resistance is given both as R and as layers: give one of them."),
        ("layers=0.1:0.72,LAYERS=0.1:0.04", "--wall names layers more than once."),
        ("layers=0.1:0.72+0.1:0", "The conductivity of layer 2 must be above 0 W/m·K."),
        ("layers=-0.1:0.72", "The thickness of layer 1 must be above 0 m."),
        ("layers=0.1m:0.72",
         "The thickness of layer 1 contains “m”: type a decimal number such as 25, 0.9 or 1e2."),
        ("layers=0.1:inf",
         "The conductivity of layer 1 must be a finite number, within about ±1.8e308."),
        ("layers=0.1", '--wall\'s layers are THICKNESS:CONDUCTIVITY joined by +, such as '
         'layers=0.1:0.72+0.1:0.04, not "0.1".'),
        ("layers=0.1:0.72+", '--wall\'s layers are THICKNESS:CONDUCTIVITY joined by +, such as '
         'layers=0.1:0.72+0.1:0.04, not "".'),
    ]:
        done = run(program, "--solve", "0", "0.9", "60", "--answer", "balance", "--wall",
                   wall_text)
        check(f"--wall {wall_text}: status", done.returncode, 2)
        check(f"--wall {wall_text}: said", (done.stderr.splitlines() or [""])[0],
              f"wallheat: {said}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
