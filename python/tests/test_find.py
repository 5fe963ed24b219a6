"""find(): the values that meet a target, the rows `wallheat --find` writes, as a DataFrame."""

import csv
import io
import math
import os
import subprocess

import pytest

import wallheat

pytest.importorskip("pandas")

KNOWN = {"ambient": 25, "emissivity": 0.9, "inside": 100}


def known_but(name):
    return {k: v for k, v in KNOWN.items() if k != name}


@pytest.mark.parametrize("name, target, places, expected", [
    ("inside", {"Ts_out": 40}, 2, 53.72),
    ("inside", {"Ts_out": 60}, 2, 97.74),
    ("emissivity", {"Q_total": 300}, 4, 0.2614),
    ("R", {"Ts_out": 30}, 4, 1.7188),
    ("R", {"Q_total": 100}, 4, 0.6359),
])
def test_the_worked_values_each_meet_their_target(name, target, places, expected):
    rows = wallheat.find(name, **target, **known_but(name))
    assert round(rows.found[0], places) == expected
    (figure, value), = target.items()
    for _, row in rows[rows.found.notna()].iterrows():
        # Solved again as its own case: the classic wall's balance answer, the value in place.
        assert row[name] == row.found
        inputs = {**known_but(name), name: row.found} if name in KNOWN else KNOWN
        wall = {} if name in KNOWN else {name: row.found}
        back = subprocess.run(
            [os.environ["WALLHEAT_PROGRAM"], "--solve", *(str(float(inputs[k])) for k in KNOWN),
             "--answer", "balance", *(["--wall", f"R={float(wall['R'])}"] if wall else [])],
            capture_output=True, text=True, check=True)
        solved = next(csv.DictReader(io.StringIO(back.stdout)))
        assert float(solved[figure]) == row[figure] == value
        assert solved["regime"] == row.regime


def test_the_rows_are_those_of_the_command_line():
    rows = wallheat.find("R", Q_total=100, **KNOWN)
    done = subprocess.run(
        [os.environ["WALLHEAT_PROGRAM"], "--find", "R", "--where", "Q_total=100", "--ambient",
         "25", "--emissivity", "0.9", "--inside", "100"],
        capture_output=True, text=True, check=False)
    written = list(csv.DictReader(io.StringIO(done.stdout)))
    assert list(rows.columns) == list(written[0].keys())
    assert len(rows) == len(written) == 3
    for (_, row), line in zip(rows.iterrows(), written):
        for column, text in line.items():
            value = row[column]
            if isinstance(value, str):
                assert value == text, column
            elif text == "":
                assert math.isnan(value), column
            else:
                assert value == float(text), column
    assert rows.error[1].startswith("Q_total leaps over 100 W at R = 0.636186849 m²·K/W")


def test_a_target_no_value_meets_says_so():
    rows = wallheat.find("inside", Ts_out=2000, ambient=25, emissivity=0.9)
    assert len(rows) == 1 and math.isnan(rows.found[0]) and math.isnan(rows.Ts_out[0])
    assert rows.error[0] == ("No inside from 25 to 1000 °C gives Ts_out = 2000 °C: there "
                             "Ts_out lies between 25 and 296.02 °C.")


def test_a_wall_of_ones_own_and_a_range():
    rows = wallheat.find("inside", Ts_out=30, ambient=25, emissivity=0.9, R=0.5,
                         range=("25", 100))
    assert list(rows.columns[:6]) == ["found", "where", "ambient", "emissivity", "inside", "R"]
    assert (round(rows.found[0], 2), rows.R[0], rows.Ts_out[0]) == (50.36, 0.5, 30.0)
    refused = wallheat.find("inside", Ts_out=30, ambient=25, emissivity=0.9, L=0)
    assert refused.error[0] == "The wall's height L must be above 0 m."


@pytest.mark.parametrize("arguments, error, said", [
    ({"name": "height", "Ts_out": 60}, ValueError, "find() cannot find “height”"),
    ({"name": "inside", "ambient": 25, "emissivity": 0.9}, ValueError,
     "find() needs a target: one of the results with its value, such as Ts_out=60."),
    ({"name": "inside", "Ts_out": 60, "Q_total": 100, "ambient": 25, "emissivity": 0.9},
     ValueError, "find() aims at one target, not at both Ts_out and Q_total."),
    ({"name": "inside", "Ts_out": 60, "ambient": 25}, ValueError,
     'find("inside") needs emissivity: every input but the one found.'),
    ({"name": "R", "Ts_out": 30, "R": 1, **KNOWN}, ValueError,
     'find("R") cannot be given R too: it is the value found.'),
    ({"name": "inside", "Ts_out": 60, "ambient": 25, "emissivity": 0.9, "range": (500, 25)},
     ValueError, "find()'s range must be two numbers (from, to) with from below to"),
    ({"name": "inside", "Ts_out": 60, "ambient": 25, "emissivity": 0.9, "range": "25:500"},
     ValueError, "find()'s range must be two numbers"),
    ({"name": "inside", "ts_out": 60, "ambient": 25, "emissivity": 0.9}, TypeError,
     "find() takes no argument “ts_out”"),
])
def test_what_it_refuses(arguments, error, said):
    arguments = dict(arguments)
    name = arguments.pop("name")
    with pytest.raises(error) as raised:
        wallheat.find(name, **arguments)
    assert str(raised.value).startswith(said)
