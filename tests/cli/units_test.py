#!/usr/bin/python3
"""The balance answer in US units, read back by Python: the checks to the digit, then every
figure of several walls against the same walls in SI converted here, the notices in the units
asked for, the classic rows untouched, and the refusals.
Usage: units_test.py WALLHEAT
"""
import csv
import io
import os
import subprocess
import sys

FOOT = 0.3048
BTU = 1055.05585262
WATT = 3600 / BTU  # Btu/h in a watt
# US units per SI unit of each column; temperatures are handled apart.
FACTORS = {
    "Q_total": WATT, "Q_cond": WATT, "Q_conv": WATT, "Q_rad": WATT,
    "share_cond": 1, "share_conv": 1, "share_rad": 1,
    "h_nc": WATT * FOOT ** 2 / 1.8, "h_rad": WATT * FOOT ** 2 / 1.8,
}
FIGURES = {"R": 1.8 / (FOOT ** 2 * WATT), "L": 1 / FOOT, "g": 1 / FOOT,
           "k_air": WATT * FOOT / 1.8, "nu": 1 / FOOT ** 2, "area": 1 / FOOT ** 2, "Pr": 1,
           "offset": 1}

failures = []


def check(why, got, expected):
    if got != expected:
        failures.append(f"{why}: {got!r}, expected {expected!r}")


def run(program, *arguments, stdin=None):
    return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C.UTF-8"), check=False)


def row_of(done):
    return next(csv.DictReader(io.StringIO(done.stdout)))


def fahrenheit(celsius):
    return celsius * 9 / 5 + 32


def us_figures(si):
    """A wall's figures, SI to US, as a user would type them."""
    out = {}
    for name, value in si.items():
        out[name] = repr(fahrenheit(value) if name == "T_surr" else value * FIGURES[name])
    return out


def wall(figures):
    return ["--wall", ",".join(f"{k}={v}" for k, v in figures.items())] if figures else []


def main(program):
    row = row_of(run(program, "--solve", "77", "0.9", "212", "--answer", "balance", "--units",
                     "us"))
    check("77 °F: Ts_out", row["Ts_out"], "141.75")
    # 390.29 W converted from its rounded digits would be 1331.72.
    check("77 °F: Q_total", row["Q_total"], "1331.73")
    check("R 3.5 is R-19.9", f"{3.5 * FIGURES['R']:.1f}", "19.9")

    # Each wall in SI and in US: the US figures are the SI ones converted, within the rounding
    # of both rows.
    for why, ambient, emissivity, inside, figures in [
        ("the classic wall", 25, 0.9, 100, {}),
        ("an insulated wall", 0, 0.9, 60, {"R": 3.5, "L": 2.7, "g": 9.81, "area": 10}),
        ("cool surroundings", 25, 0.9, 100, {"T_surr": 10}),
        ("a textbook's air", 20, 0.8, 40, {"R": 0.3, "L": 3, "g": 9.81, "k_air": 0.0263,
                                           "nu": 1.589e-5, "Pr": 0.707, "offset": 273.15}),
        ("heat into the wall", 25, 0.9, 20, {}),
    ]:
        si = row_of(run(program, "--solve", str(ambient), str(emissivity), str(inside),
                        "--answer", "balance", *wall({k: repr(v) for k, v in figures.items()})))
        us = row_of(run(program, "--solve", repr(fahrenheit(ambient)), str(emissivity),
                        repr(fahrenheit(inside)), "--answer", "balance", "--units", "us",
                        *wall(us_figures(figures))))
        check(f"{why}: error", us["error"], "")
        ts = fahrenheit(float(si["Ts_out"]))
        if abs(float(us["Ts_out"]) - ts) > 0.005 * 1.8 + 0.005:
            failures.append(f"{why}: Ts_out {us['Ts_out']} °F against {ts}")
        for name, factor in FACTORS.items():
            places = 1e-4 if name.startswith("share") else 1e-2
            expected = float(si[name]) * factor
            if abs(float(us[name]) - expected) > places / 2 * (factor + 1):
                failures.append(f"{why}: {name} {us[name]} against {expected}")
        check(f"{why}: Ra", us["Ra"], si["Ra"])
        check(f"{why}: regime", us["regime"], si["regime"])

    # A batch's figure columns are read in the units too.
    done = run(program, "--batch", "-", "--answer", "balance", "--units", "us",
               stdin=f"ambient,emissivity,inside,R\n32,0.9,140,{3.5 * FIGURES['R']!r}\n")
    si = row_of(run(program, "--solve", "0", "0.9", "60", "--answer", "balance", "--wall",
                    "R=3.5"))
    got, expected = float(row_of(done)["Q_total"]), float(si["Q_total"]) * WATT
    if abs(got - expected) > 0.005 * (WATT + 1):
        failures.append(f"batch column: Q_total {got} against {expected}")

    # Tolerances in °F, and the uncertainty and interval back in °F.
    row = row_of(run(program, "--solve", "77", "0.9", "212", "--units", "us", "--tolerance",
                     "ambient=0.9,emissivity=0.05,inside=1.8", "--interval"))
    for name, value in [("u_Ts_out", "1.33"), ("min_Ts_out", "139.57"), ("max_Ts_out", "143.97"),
                        ("u_Q_total", "28.37")]:
        check(f"tolerance in °F: {name}", row[name], value)

    row = row_of(run(program, "--solve", "77", "0.9", "68", "--answer", "balance", "--units",
                     "us"))
    # 21.59 W at 25 °C, 0.9 and 20 °C, in Btu/h as the row's own total gives it.
    check("inward: the total", abs(float(row["Q_total"]) + 21.59 * WATT) < 0.005 * (WATT + 1),
          True)
    check("inward notice", row["notice"],
          f"Heat flows into the wall: {row['Q_total'][1:]} Btu/h at the balance, so the total "
          "and the flows are negative.")
    row = row_of(run(program, "--solve", "14", "0.9", "44.42", "--answer", "balance", "--units",
                     "us"))
    check("closings in °F", "°F and" in row["notice"] and "°C" not in row["notice"], True)

    # The classic rows are the same with --units si as without.
    check("classic rows, --units si", run(program, "--solve", "25", "0.9", "100", "--units",
                                          "si").stdout,
          run(program, "--solve", "25", "0.9", "100").stdout)
    for arguments, said in [
        (["--solve", "77", "0.9", "212", "--units", "us"],
         "--units applies only to the balance answer (--answer balance or --tolerance): the "
         "classic rows are in °C and W."),
        (["--solve", "77", "0.9", "212", "--answer", "balance", "--units", "imperial"],
         'Unknown units "imperial": use si or us.'),
    ]:
        done = run(program, *arguments)
        check(f"{arguments}: status", done.returncode, 2)
        check(f"{arguments}: said", done.stderr.splitlines()[0], f"wallheat: {said}")
    helped = run(program, "--help").stdout
    check("--help gives each unit", "Q_total, Q_cond, Q_conv, Q_rad" in helped
          and "W | Btu/h" in helped, True)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
