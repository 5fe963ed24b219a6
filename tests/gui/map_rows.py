#!/usr/bin/python3
"""A map's exported rows, read as a csv reader reads them, against the program's batch.

Reads the map's file with Python's csv module, checks that its cases go row by row of
the grid (the input across changing fastest, each input on evenly spaced values from
the first to the last of its range as given), feeds the same three fields of every row to
`wallheat --batch -` and checks that both files hold the same rows, field by field.
Usage: map_rows.py WALLHEAT MAP_CSV ACROSS FROM TO COLUMNS UP FROM TO ROWS
"""
import csv
import io
import subprocess
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def even(values, name, first, last):
    if values[0] != float(first) or values[-1] != float(last):
        fail(f"{name} goes from {values[0]} to {values[-1]}, not from {first} to {last}")
    step = (values[-1] - values[0]) / (len(values) - 1)
    for i, v in enumerate(values):
        if abs(v - (values[0] + i * step)) > 1e-9 * max(1.0, abs(values[-1] - values[0])):
            fail(f"{name} value {i} is {v}, not on even steps")


def main():
    program, path, across, across_from, across_to, columns, up, up_from, up_to, rows = sys.argv[1:]
    columns, rows = int(columns), int(rows)
    with open(path, newline="", encoding="utf-8") as f:
        written = f.read()
    table = list(csv.DictReader(io.StringIO(written, newline="")))
    if len(table) != columns * rows:
        fail(f"{len(table)} rows for a {columns} x {rows} grid")
    fixed = ({"ambient", "emissivity", "inside"} - {across, up}).pop()
    for r in range(rows):
        line = table[r * columns:(r + 1) * columns]
        if len({row[up] for row in line}) != 1:
            fail(f"grid row {r} does not hold one {up}")
        if [row[across] for row in line] != [row[across] for row in table[:columns]]:
            fail(f"grid row {r} does not go across as the first")
    if len({row[fixed] for row in table}) != 1:
        fail(f"{fixed} is not the same in every row")
    even([float(row[across]) for row in table[:columns]], across, across_from, across_to)
    even([float(table[r * columns][up]) for r in range(rows)], up, up_from, up_to)

    cases = io.StringIO(newline="")
    writer = csv.writer(cases, lineterminator="\n")
    writer.writerow(["ambient", "emissivity", "inside"])
    for row in table:
        writer.writerow([row["ambient"], row["emissivity"], row["inside"]])
    batch = subprocess.run([program, "--batch", "-"], input=cases.getvalue().encode(),
                           capture_output=True, timeout=300)
    expected = list(csv.DictReader(io.StringIO(batch.stdout.decode(), newline="")))
    if len(expected) != len(table):
        fail(f"the batch wrote {len(expected)} rows for {len(table)} cases")
    for i, (mine, theirs) in enumerate(zip(table, expected)):
        if mine != theirs:
            differ = [k for k in theirs if mine.get(k) != theirs[k]]
            fail(f"row {i + 1} differs from the batch in {differ}")
    if written.encode() != batch.stdout:
        fail("the file is not byte for byte what the batch prints")
    solved = sum(1 for row in table if row["error"] == "")
    print(f"{len(table)} rows in grid order, as the batch writes them; {solved} solved")


main()
