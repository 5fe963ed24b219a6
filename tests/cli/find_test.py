#!/usr/bin/python3
"""The inputs that meet a target, as a csv and a json reader get them from `--find`.

Each value found is checked twice: to the digits worked by hand for the classic wall, and by
solving it back with `--answer balance`, a run of its own, whose row must be the found row and
whose figure must be the target. Then the targets that no value meets, the one the figure leaps
over at the correlations' seam, a batch of targets read by its columns and the usage errors.
Usage: find_test.py WALLHEAT
"""
import csv
import io
import json
import os
import subprocess
import sys

SHARED = ["Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
          "share_rad", "h_nc", "h_rad", "Ra", "regime", "notice", "error"]
PLACES = {"share_cond": 4, "share_conv": 4, "share_rad": 4}

# (why, the unknown, the target, the known inputs, the value to the digits worked by hand)
CHECKS = [
    ("a surface a hand may touch", "inside", "Ts_out=40",
     {"ambient": "25", "emissivity": "0.9"}, "53.72"),
    ("the outside at 60 °C", "inside", "Ts_out=60", {"ambient": "25", "emissivity": "0.9"},
     "97.74"),
    ("a coating for 300 W", "emissivity", "Q_total=300", {"ambient": "25", "inside": "100"},
     "0.2614"),
    ("insulation for a surface at 30 °C", "R", "Ts_out=30",
     {"ambient": "25", "emissivity": "0.9", "inside": "100"}, "1.7188"),
    ("insulation for 100 W", "R", "Q_total=100",
     {"ambient": "25", "emissivity": "0.9", "inside": "100"}, "0.6359"),
]

failures = []


def check(why, got, expected):
    if got != expected:
        failures.append(f"{why}: {got!r}, expected {expected!r}")


def run(program, *arguments, stdin=None):
    return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C.UTF-8"), check=False)


def options(known):
    return [word for name, value in known.items() for word in (f"--{name}", value)]


def rows_of(done):
    return list(csv.DictReader(io.StringIO(done.stdout)))


def solved_back(program, unknown, found, known):
    """The balance answer's row at the value found, from a run that searches nothing."""
    inputs = dict(known)
    wall = []
    if unknown in ("ambient", "emissivity", "inside"):
        inputs[unknown] = found
    else:
        wall = ["--wall", f"{unknown}={found}"]
    done = run(program, "--solve", inputs["ambient"], inputs["emissivity"], inputs["inside"],
               "--answer", "balance", *wall)
    return rows_of(done)[0]


def check_found(program, why, unknown, where, known, row):
    """The row at a value found is the balance answer there, and meets the target."""
    figure, target = where.split("=")
    back = solved_back(program, unknown, row["found"], known)
    for name in SHARED:
        check(f"{why}: {name} solved back", row[name], back[name])
    places = PLACES.get(figure, 2)
    check(f"{why}: {figure} meets the target", round(float(back[figure]), places),
          round(float(target), places))
    check(f"{why}: the found value in its column", row[unknown], row["found"])


def main(program):
    for why, unknown, where, known, expected in CHECKS:
        done = run(program, "--find", unknown, "--where", where, *options(known))
        check(f"{why}: status", done.returncode, 0)
        rows = rows_of(done)
        found = [row for row in rows if row["found"]]
        places = len(expected.split(".")[1])
        check(f"{why}: found", f"{float(found[0]['found']):.{places}f}", expected)
        check(f"{why}: columns", list(rows[0].keys())[:2], ["found", "where"])
        for row in found:
            check_found(program, f"{why} at {row['found']}", unknown, where, known, row)
        # json gives the same rows, the value found as a number.
        done = run(program, "--find", unknown, "--where", where, *options(known), "--format",
                   "json")
        first = json.loads(done.stdout.splitlines()[0])
        check(f"{why} (json): found", repr(first["found"]), found[0]["found"])
        check(f"{why} (json): where", first["where"], where)

    # R for 100 W closes on both sides of the seam, and leaps over 100 W between them.
    known = {"ambient": "25", "emissivity": "0.9", "inside": "100"}
    rows = rows_of(run(program, "--find", "R", "--where", "Q_total=100", *options(known)))
    check("R for 100 W: every value", [row["found"][:6] for row in rows], ["0.6358", "", "0.6375"])
    check("R for 100 W: regimes", [row["regime"] for row in rows], ["turbulent", "", "laminar"])
    check("R for 100 W: the leap", rows[1]["error"],
          "Q_total leaps over 100 W at R = 0.636186849 m²·K/W, from 99.96 to 100.18 W, where "
          "the convection correlations meet: no value there meets it.")

    # No inside meets 2000 °C: the least and greatest surfaces are those at the range's ends.
    known = {"ambient": "25", "emissivity": "0.9"}
    done = run(program, "--find", "inside", "--where", "Ts_out=2000", *options(known))
    check("no value: status", done.returncode, 1)
    rows = rows_of(done)
    check("no value: one row", len(rows), 1)
    check("no value: nothing found", [rows[0][name] for name in ["found", "inside", "Ts_out"]],
          ["", "", ""])
    coolest = solved_back(program, "inside", "25", known)["Ts_out"]
    hottest = solved_back(program, "inside", "1000", known)["Ts_out"]
    check("no value: the ends solved", (coolest, hottest), ("25.0", "296.02"))
    check("no value: said", rows[0]["error"],
          "No inside from 25 to 1000 °C gives Ts_out = 2000 °C: there Ts_out lies between 25 "
          "and 296.02 °C.")
    check("no value: said on standard error", done.stderr,
          "wallheat: 1 of 1 case has no answer; the error column says why.\n")
    # A range of one's own that holds no answer.
    rows = rows_of(run(program, "--find", "inside", "--where", "Ts_out=40", *options(known),
                       "--range", "25:40"))
    warmest = solved_back(program, "inside", "40", known)["Ts_out"]
    check("a short range: said", rows[0]["error"],
          "No inside from 25 to 40 °C gives Ts_out = 40 °C: there Ts_out lies between 25 and "
          f"{warmest} °C.")

    # Ts_out leaps from laminar 36.26 °C to turbulent 36.35 °C as the inside passes 46.28 °C.
    done = run(program, "--find", "inside", "--where", "Ts_out=36.3", *options(known))
    check("a leap: status", done.returncode, 1)
    rows = rows_of(done)
    check("a leap: one row", len(rows), 1)
    check("a leap: said", rows[0]["error"],
          "Ts_out leaps over 36.3 °C at inside = 46.283188 °C, from 36.26 to 36.35 °C, where "
          "the convection correlations meet: no value there meets it.")
    below = solved_back(program, "inside", "46.2831", known)
    above = solved_back(program, "inside", "46.2832", known)
    check("a leap: either side", [(row["Ts_out"], row["regime"]) for row in (below, above)],
          [("36.26", "laminar"), ("36.35", "turbulent")])

    # A batch of targets: the columns give the inputs, a wall's figure and the target.
    done = run(program, "--find", "inside", "--batch", "-", "--emissivity", "0.9",
               stdin="Ts_out,ambient,R,note\n40,25,,hand\n60,25,,\n2000,25,,\n30,25,0.5,wall\n")
    check("batch: status", done.returncode, 1)
    check("batch: said", done.stderr,
          "wallheat: 1 of 4 cases has no answer; the error column says why.\n")
    rows = rows_of(done)
    check("batch: columns", list(rows[0].keys()),
          ["found", "where", "ambient", "emissivity", "inside", "R"] + SHARED[:-4]
          + SHARED[-4:])
    check("batch: found", [row["found"][:5] for row in rows], ["53.72", "97.73", "", "50.36"])
    check("batch: where", [row["where"] for row in rows],
          ["Ts_out=40", "Ts_out=60", "Ts_out=2000", "Ts_out=30"])
    check("batch: R echoed", [row["R"] for row in rows], ["", "", "", "0.5"])
    insulated = run(program, "--solve", "25", "0.9", rows[3]["found"], "--answer", "balance",
                    "--wall", "R=0.5")
    check("batch: an insulated wall solved back", rows_of(insulated)[0]["Ts_out"], "30.0")

    for arguments, said in [
        (["--find", "height", "--where", "Ts_out=60"],
         "--find cannot find “height”: name ambient, emissivity, inside or a figure of the wall "
         "(R, L, g, k_air, nu, Pr, T_surr, area, offset)."),
        (["--find", "inside", "--where", "Ts=60", "--ambient", "25", "--emissivity", "0.9"],
         "--where cannot aim at “Ts”: name Ts_out, Q_total, Q_cond, Q_conv, Q_rad, share_cond, "
         "share_conv, share_rad, h_nc or h_rad."),
        (["--find", "inside", "--where", "Ts_out", "--ambient", "25", "--emissivity", "0.9"],
         "--where takes one FIGURE=VALUE, such as Ts_out=60; “Ts_out” is not one."),
        (["--find", "inside", "--where", "Ts_out=hot", "--ambient", "25", "--emissivity", "0.9"],
         "--where's target “hot” must be a finite decimal number, such as 60."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25"],
         "--find inside needs --emissivity (or, in a batch, a column “emissivity”): every input "
         "but the one found."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--inside", "100"], "--find inside cannot be given --inside too: it is the input found."),
        (["--find", "R", "--where", "Ts_out=30", "--ambient", "25", "--emissivity", "0.9",
          "--inside", "100", "--wall", "L=2,R=1"],
         "--find R cannot be given R in --wall too: it is the figure found."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--range", "500:25"],
         "--range takes FROM:TO, two numbers with FROM below TO, such as 25:500; “500:25” is not "
         "that."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--range", "25"],
         "--range takes FROM:TO, two numbers with FROM below TO, such as 25:500; “25” is not "
         "that."),
        (["--find", "inside", "--ambient", "25", "--emissivity", "0.9"],
         "--find needs a target: --where FIGURE=VALUE, such as --where Ts_out=60."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--answer", "classic"],
         "--find searches the answer where the balance closes: --answer classic cannot be used "
         "with it."),
        (["--find", "inside", "--where", "Ts_out=60", "--solve", "25", "0.9", "100"],
         "--find takes its known inputs from --ambient, --emissivity and --inside (or a batch's "
         "columns), not from --solve."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--report", "wall.pdf"], "--report applies only to --solve."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--title", "Wall"], "--title applies only to --report."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--units", "us"], "--units applies to the rows of --solve and --batch, not to --find."),
        (["--find", "inside", "--where", "Ts_out=60", "--ambient", "25", "--emissivity", "0.9",
          "--tolerance", "ambient=0.5"],
         "--tolerance applies to the rows of --solve and --batch, not to --find."),
        (["--solve", "25", "0.9", "100", "--range", "25:500"], "--range applies only to --find."),
        (["--solve", "25", "0.9", "100", "--where", "Ts_out=60"], "--where applies only to --find."),
    ]:
        done = run(program, *arguments)
        check(f"{arguments}: status", done.returncode, 2)
        check(f"{arguments}: said", done.stderr.splitlines()[0], f"wallheat: {said}")

    for header, said in [
        ("ambient,emissivity,inside,Ts_out", "The batch names a column “inside”, the one --find "
         "inside finds."),
        ("ambient,emissivity,Ts_out,Q_total", "The batch names two targets, Ts_out and Q_total: "
         "a row aims at one."),
        ("ambient,emissivity", "The batch names no target column (such as Ts_out) and --where "
         "gives none."),
        ("ambient,Ts_out", "--find inside needs --emissivity (or, in a batch, a column "
         "“emissivity”): every input but the one found."),
    ]:
        done = run(program, "--find", "inside", "--batch", "-", stdin=f"{header}\n25,0.9,60\n")
        check(f"batch {header}: status", done.returncode, 2)
        check(f"batch {header}: said", done.stderr, f"wallheat: {said}\n")
        check(f"batch {header}: no rows", done.stdout, "")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
