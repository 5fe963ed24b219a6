#!/usr/bin/python3
"""What --tolerance and --interval add to the balance answer's rows, read back by Python.

Checks the classic wall's figures to the digit, then each against the program's plain balance
answer of the moved cases: the uncertainty against differences taken here, the interval against
the corners of the box solved one by one. A box across the correlations' seam and one that
reaches a refusal each say so; the options' refusals say why.
Usage: tolerance_test.py WALLHEAT
"""
import csv
import io
import itertools
import json
import math
import os
import subprocess
import sys

SHARED = ["Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
          "share_rad", "h_nc", "h_rad"]
SHARES = {"share_cond", "share_conv", "share_rad"}
CLASSIC = {"ambient": 25.0, "emissivity": 0.9, "inside": 100.0}
TOLERANCES = {"ambient": 0.5, "emissivity": 0.05, "inside": 1.0}

failures = []


def check(why, got, expected):
    if got != expected:
        failures.append(f"{why}: {got!r}, expected {expected!r}")


def run(program, *arguments, stdin=None):
    return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C.UTF-8"), check=False)


def one_row(done):
    return next(csv.DictReader(io.StringIO(done.stdout)))


def balance_rows(program, cases):
    """The plain balance answer of each case (ambient, emissivity, inside), in one batch."""
    lines = "ambient,emissivity,inside\n" + "".join(
        f"{a!r},{e!r},{i!r}\n" for a, e, i in cases)
    done = run(program, "--batch", "-", "--answer", "balance", stdin=lines)
    check("balance rows: status", done.returncode, 0)
    return list(csv.DictReader(io.StringIO(done.stdout)))


def tolerance_text(tolerances):
    return ",".join(f"{name}={value}" for name, value in tolerances.items())


def main(program):
    done = run(program, "--solve", "25", "0.9", "100", "--tolerance",
               tolerance_text(TOLERANCES), "--interval")
    check("classic: status", done.returncode, 0)
    row = one_row(done)
    expected_columns = ["ambient", "emissivity", "inside"]
    for name in SHARED:
        expected_columns += [name, f"u_{name}", f"min_{name}", f"max_{name}"]
    check("classic: columns", list(row.keys()),
          expected_columns + ["Ra", "regime", "notice", "error"])
    for name, value in [("Ts_out", "60.97"), ("u_Ts_out", "0.74"), ("min_Ts_out", "59.76"),
                        ("max_Ts_out", "62.21"), ("Q_total", "390.29"), ("u_Q_total", "8.31"),
                        ("min_Q_total", "376.62"), ("max_Q_total", "403.96"), ("notice", "")]:
        check(f"classic: {name}", row[name], value)

    # The interval is the least and greatest of the box's eight corners, solved afresh: the
    # figures are monotonic over so small a box, and rounding keeps the order.
    names = list(TOLERANCES)
    corners = [tuple(CLASSIC[n] + s * TOLERANCES[n] for n, s in zip(names, signs))
               for signs in itertools.product([-1, 1], repeat=len(names))]
    solved = balance_rows(program, corners)
    for name in SHARED:
        values = [float(r[name]) for r in solved]
        check(f"min_{name} against the corners", float(row[f"min_{name}"]), min(values))
        check(f"max_{name} against the corners", float(row[f"max_{name}"]), max(values))

    # The uncertainty against differences taken here over each whole tolerance: within what
    # the rows' rounding and the figures' curvature over the box leave.
    moved = []
    for name in names:
        for sign in (-1, 1):
            case = dict(CLASSIC)
            case[name] += sign * TOLERANCES[name]
            moved.append((case["ambient"], case["emissivity"], case["inside"]))
    solved = balance_rows(program, moved)
    for name in SHARED:
        squares = 0.0
        for j in range(len(names)):
            low, high = float(solved[2 * j][name]), float(solved[2 * j + 1][name])
            squares += ((high - low) / 2) ** 2
        unit = 1e-4 if name in SHARES else 1e-2
        got = float(row[f"u_{name}"])
        if abs(got - math.sqrt(squares)) > 2 * unit + 0.01 * got:
            failures.append(f"u_{name}: {got}, differences give {math.sqrt(squares)}")

    # 40 °C inside is laminar, 50 °C turbulent: a box from one to the other crosses the seam.
    ends = balance_rows(program, [(25.0, 0.9, 40.0), (25.0, 0.9, 50.0)])
    check("seam: the ends' regimes", [r["regime"] for r in ends], ["laminar", "turbulent"])
    row = one_row(run(program, "--solve", "25", "0.9", "45", "--tolerance", "inside=5"))
    check("seam: notice", row["notice"],
          "The box of tolerances crosses a seam of the convection correlations, where the "
          "figures jump: the uncertainties, being first order, do not hold across it.")
    quiet = one_row(run(program, "--solve", "25", "0.9", "45", "--tolerance", "inside=1"))
    check("seam: a box short of it", quiet["notice"], "")

    # R = 0.1 ± 0.2 reaches below 0, which no wall has: no interval, and the notice says why.
    done = run(program, "--solve", "25", "0.9", "100", "--tolerance", "R=0.2", "--interval",
               "--format", "json")
    check("refusal: status", done.returncode, 0)
    row = json.loads(done.stdout)
    check("refusal: notice", row["notice"],
          "Part of the box of tolerances has no balance answer: the uncertainties do not hold "
          "there, and the interval is left empty.")
    check("refusal: no interval", [row[f"{end}_{n}"] for n in SHARED for end in ("min", "max")],
          [None] * 20)
    check("refusal: an uncertainty still", isinstance(row["u_Ts_out"], float), True)

    # A batch with the wall's figures as columns and --wall beneath them: each row's own wall,
    # the figures echoed before the answer's columns, a row without an answer left empty.
    done = run(program, "--batch", "-", "--tolerance", "R=0.05,emissivity=0.05", "--wall",
               "L=2.7", stdin="ambient,emissivity,inside,R\n0,0.9,60,3.5\n25,0.9,100,\n"
               "25,0.9,100,-1\n")
    check("batch: status", done.returncode, 1)
    rows = list(csv.DictReader(io.StringIO(done.stdout)))
    check("batch: columns", list(rows[0].keys())[:6],
          ["ambient", "emissivity", "inside", "R", "Ts_out", "u_Ts_out"])
    plain = balance_rows_with(program, ["--wall", "L=2.7"],
                              "ambient,emissivity,inside,R\n0,0.9,60,3.5\n25,0.9,100,\n")
    check("batch: the answers themselves", [r["Ts_out"] for r in rows[:2]],
          [r["Ts_out"] for r in plain])
    check("batch: uncertainties", all(rows[i]["u_Q_total"] for i in range(2)), True)
    check("batch: a refused row", (rows[2]["u_Ts_out"], rows[2]["error"]),
          ("", "The wall's thermal resistance R must be above 0 m²·K/W."))

    for arguments, said in [
        (["--solve", "25", "0.9", "100", "--answer", "classic", "--tolerance", "ambient=1"],
         "--tolerance applies only to the balance answer, not to --answer classic."),
        (["--solve", "25", "0.9", "100", "--interval"], "--interval applies only to --tolerance."),
        (["--tolerance", "ambient=1"], "--tolerance applies only to --solve or --batch."),
        (["--solve", "25", "0.9", "100", "--tolerance", "H=2"],
         '--tolerance has no input "H": use ambient, emissivity, inside, R, L, g, k_air, nu, '
         'Pr, T_surr, area or offset.'),
        (["--solve", "25", "0.9", "100", "--tolerance", "ambient=1,Ambient=2"],
         "--tolerance names Ambient more than once."),
        (["--solve", "25", "0.9", "100", "--tolerance", "ambient=-1"],
         'The tolerance of ambient is "-1": give a finite number of 0 or more, such as 0.5.'),
        (["--solve", "25", "0.9", "100", "--tolerance", "inside=1°"],
         'The tolerance of inside is "1°": give a finite number of 0 or more, such as 0.5.'),
        (["--solve", "25", "0.9", "100", "--tolerance", "ambient"],
         '--tolerance takes NAME=VALUE separated by commas, not "ambient"; write decimals '
         'with a point.'),
        (["--solve", "25", "0.9", "100", "--tolerance", " "],
         "--tolerance needs tolerances, such as ambient=0.5,emissivity=0.05."),
    ]:
        done = run(program, *arguments)
        check(f"{arguments}: status", done.returncode, 2)
        check(f"{arguments}: said", done.stderr.splitlines()[0], f"wallheat: {said}")

    helped = run(program, "--help").stdout
    for option in ["--tolerance <LIST>", "--interval"]:
        check(f"--help names {option}", option in helped, True)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


def balance_rows_with(program, extra, stdin):
    done = run(program, "--batch", "-", "--answer", "balance", *extra, stdin=stdin)
    return list(csv.DictReader(io.StringIO(done.stdout)))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
