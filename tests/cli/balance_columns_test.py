#!/usr/bin/python3
"""The balance check's columns as a csv and a json reader get them from the program.

Runs `--solve` for each case and `--batch` for all of them (csv and json), reads
the rows with Python's csv and json modules and checks Q_wall, Ts_balance,
Q_balance, notice and error to the digit, and where the four columns stand.
Usage: balance_columns_test.py WALLHEAT
"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile

CHECK = ["Q_wall", "Ts_balance", "Q_balance", "notice"]

# The columns around the four, as the rows order them.
BEFORE = ["ambient", "emissivity", "inside", "Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad",
          "share_cond", "share_conv", "share_rad", "h_nc", "h_rad", "passes"]
COLUMNS = BEFORE + CHECK + ["error"]


def off_balance(passes, ts_out, q_wall, q_total, ts_balance, q_balance):
    return (f"The iteration stopped after {passes} at {ts_out} °C, where the wall conducts "
            f"{q_wall} W and the surface gives off {q_total} W; the wall's energy balance "
            f"closes at {ts_balance} °C with {q_balance} W.")


def closes(ts_balance, q_balance):
    return (f"; the wall's energy balance closes at {ts_balance} °C with {q_balance} W "
            "through the wall.")


OUTSIDE_RANGE = ("The surface lies {} K above the inside, outside the range from the air to "
                 "the inside, within the iteration's tolerance.")
NO_BALANCE = ("The wall's energy balance does not close between the air and the inside: these "
              "results cannot be checked against it.")

# (why, ambient, emissivity, inside, Q_wall, Ts_balance, Q_balance, notice, error)
CASES = [
    ("one pass far from the balance", "25", "0.9", "100", "250.9", "60.97", "390.29",
     off_balance("1 pass", "74.91", "250.9", "500.81", "60.97", "390.29"), ""),
    ("a hot inside", "25", "0.9", "1000", "250.9", "296.02", "7039.83",
     off_balance("1 pass", "974.91", "250.9", "9531.77", "296.02", "7039.83"), ""),
    ("above the inside, within the tolerance: two notices", "400", "0.4", "440", "-302.4",
     "409.81", "301.92",
     off_balance("3 passes", "470.24", "-302.4", "2393.48", "409.81", "301.92") + " "
     + OUTSIDE_RANGE.format("30.24"), ""),
    ("heat flows inward", "25", "0.9", "20", "-23.5", "22.16", "-21.59",
     "The inside is colder than the air: heat flows into the wall, 21.59 W at the balance, "
     "and the flows shown count outward heat only.", ""),
    ("refused, where the balance closes", "-10", "0.9", "20", "", "6.96", "130.39", "",
     "No convection correlation applies: the ambient temperature lies between about −136 °C "
     "and just above 0 °C, where they do not. Change the ambient temperature"
     + closes("6.96", "130.39")),
    ("within half a kelvin of the balance: no notice", "20", "0.8", "40", "88.9", "31.19",
     "88.09", "", ""),
    ("refused far outside the range", "400", "0.4", "1025", "", "522.26", "5027.42", "",
     "The iteration settled at 1919.17 °C, outside the range from the air (400 °C) to the "
     "inside (1025 °C) in which the wall's surface must lie: these entries have no answer"
     + closes("522.26", "5027.42")),
    ("an emissivity above 1", "25", "1.5", "100", "352.9", "55.43", "445.66",
     off_balance("1 pass", "64.71", "352.9", "560.49", "55.43", "445.66")
     + " The emissivity 1.5 lies outside 0 to 1: no real surface has it.", ""),
    ("no balance for a negative emissivity", "25", "-1", "100", "-72.2", "", "",
     "The emissivity -1 lies outside 0 to 1: no real surface has it. "
     + OUTSIDE_RANGE.format("7.22") + " " + NO_BALANCE, ""),
    ("no balance below 0 K", "-300", "0.9", "20", "1835.2", "", "",
     "The air or the inside lies at or below 0 K, where the wall's energy balance has no "
     "answer: these results cannot be checked against it.", ""),
    ("refused before the entries were read: no balance", "25", "x", "100", "", "", "", "",
     "Emissivity of the wall, ϵ contains “x”: type a decimal number such as 25, 0.9 or 1e2."),
]

# A line that is no case, right after the first case (a row with every figure): its row
# has all four empty.
FAULT_LINE = "25,0.9"
FAULT = ("25", "0.9", "", "", "", "", "",
         "Line 3 has 2 fields, not 3: write the ambient temperature, the emissivity and the "
         "inside temperature, separated by commas.")

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def run(program, *args):
    done = subprocess.run([program, *args], capture_output=True, timeout=60,
                          env={k: v for k, v in os.environ.items()
                               if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


# The columns that json writes as numbers.
NUMBERS = set(BEFORE[3:]) | {"Q_wall", "Ts_balance", "Q_balance"}


def same_number(value, text):
    """A JSON number against the csv text: the same double, the same sign of zero, and the
    whole-number zero "0" an integer."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return False
    if isinstance(value, int) != ("." not in text and "e" not in text):
        return False
    number = float(text)
    return float(value) == number and math.copysign(1, float(value)) == math.copysign(1, number)


def expect_row(where, row, ambient, emissivity, inside, q_wall, ts_balance, q_balance, notice,
               error):
    got = (row.get("ambient"), row.get("emissivity"), row.get("inside"), row.get("Q_wall"),
           row.get("Ts_balance"), row.get("Q_balance"), row.get("notice"), row.get("error"))
    want = (ambient, emissivity, inside, q_wall, ts_balance, q_balance, notice, error)
    for name, g, w in zip(["ambient", "emissivity", "inside"] + CHECK + ["error"], got, want):
        if g != w:
            fail(f"{where}: {name} is {g!r}, not {w!r}")
    # A solved row has its results; a refused one has none.
    if (row.get("Ts_out") == "") != (error != ""):
        fail(f"{where}: Ts_out {row.get('Ts_out')!r} with error {error!r}")


def read_csv(where, text):
    records = list(csv.reader(io.StringIO(text, newline="")))
    if not records or records[0] != COLUMNS:
        fail(f"{where}: header {records[:1]}")
        return []
    for record in records[1:]:
        if len(record) != len(COLUMNS):
            fail(f"{where}: a row of {len(record)} fields")
    return [dict(zip(COLUMNS, record)) for record in records[1:]]


def main(program):
    for case in CASES:
        why, ambient, emissivity, inside = case[:4]
        status, out, _ = run(program, "--solve", ambient, emissivity, inside)
        if status != (1 if case[-1] else 0):
            fail(f"--solve {why}: exit {status}")
        rows = read_csv(f"--solve {why}", out)
        if len(rows) != 1:
            fail(f"--solve {why}: {len(rows)} rows")
            continue
        expect_row(f"--solve {why}", rows[0], *case[1:])

    expected = [CASES[0][1:], FAULT] + [case[1:] for case in CASES[1:]]
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "cases.csv")
        with open(path, "w", encoding="utf-8") as cases:
            cases.write("ambient,emissivity,inside\n")
            lines = [",".join(case[1:4]) for case in CASES]
            cases.writelines(line + "\n" for line in lines[:1] + [FAULT_LINE] + lines[1:])

        status, out, _ = run(program, "--batch", path)
        if status != 1:
            fail(f"--batch: exit {status}")
        rows = read_csv("--batch", out)
        if len(rows) != len(expected):
            fail(f"--batch: {len(rows)} rows, not {len(expected)}")
        for row, want in zip(rows, expected):
            expect_row(f"--batch {','.join(want[:3])}", row, *want)

        # json: one object a line, the same keys in the same order; the figures are JSON
        # numbers that read as the csv texts' doubles (null where the csv is empty), the
        # echoed inputs, the notice and the error strings.
        status, out, _ = run(program, "--batch", path, "--format", "json")
        objects = [json.loads(line) for line in out.splitlines()]
        if len(objects) != len(expected):
            fail(f"json: {len(objects)} objects, not {len(expected)}")
        for row, text, want in zip(objects, rows, expected):
            where = f"json {','.join(want[:3])}"
            if list(row) != COLUMNS:
                fail(f"{where}: keys {list(row)}")
            for name in COLUMNS:
                value, csv_text = row.get(name), text.get(name)
                if name not in NUMBERS:
                    if value != csv_text:
                        fail(f"{where}: {name} is {value!r}, not the csv's {csv_text!r}")
                elif csv_text == "":
                    if value is not None:
                        fail(f"{where}: {name} is {value!r}, not null")
                elif not same_number(value, csv_text):
                    fail(f"{where}: {name} is {value!r}, not the number {csv_text}")
        try:
            import pandas
        except ImportError:
            pandas = None
        if pandas is not None:
            frame = pandas.read_json(io.StringIO(out), lines=True)
            for name in ["Ts_out", "Q_total", "Ts_balance", "Q_balance"]:
                if frame[name].dtype.kind != "f":
                    fail(f"pandas.read_json: {name} is {frame[name].dtype}, not numbers")

    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
