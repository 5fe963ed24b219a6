"""The module says what `wallheat --batch` says, column by column, for a table of cases.

Columns are matched by the batch header's names; the echoed inputs, which the batch
writes as given and the module as read, and any column the module does not have, are
left out.
"""

import math

import numpy as np
import pytest

import wallheat

R = wallheat.AbortReason

# (ambient, emissivity, inside) as entry texts, and the reason a refused case gives.
CASES = [
    (("25", "0.9", "100"), None),  # one pass, far from where the balance closes
    (("20", "0.8", "40"), None),  # two passes, close to it
    (("-150", "0.9", "20"), None),
    (("-140", "0.9", "20"), None),  # below −136.5 °C a later pass finds a correlation
    (("25", "0.9", "25"), None),  # just outside the air-to-inside range, within the tolerance
    (("0.001", "0.9", "0"), None),  # flows of -0.0
    (("25", "0.9", "10"), None),  # the whole-number zero: heat flows inward
    (("25", "1.5", "100"), None),  # an emissivity no real surface has
    (("25", "-1.7", "100"), None),  # three notices, and a balance that does not close
    ((" 25 ", "9e-1", "1e2"), None),  # blanks and exponents, read as the window reads them
    (("−10", "0.9", "20"), R.NoConvectionCorrelation),  # U+2212 MINUS SIGN
    (("25 °C", "0.9", "100"), R.EntryNotANumber),
    (("", "0.9", "100"), R.EntryNotANumber),
    (("25", "nan", "100"), R.EntryNotFinite),
    (("25", "0.9", "1e999"), R.EntryNotFinite),
    (("-182", "0.9", "20"), R.FilmTemperatureZero),
    (("-136.5", "0.9", "20"), R.AssumedTemperatureZero),
    (("1e154", "0.9", "20"), R.SquareTooLarge),
    (("-10", "0.9", "20"), R.NoConvectionCorrelation),
    (("-138", "0", "-273.39"), R.NoConvectionCorrelation),  # settles without one
    (("250", "0.9", "550"), R.DidNotSettle),
    (("300", "0.9", "310"), R.BelowAbsoluteZero),
    (("400", "0.4", "1025"), R.SurfaceOutOfRange),
    (("80", "1", "80"), R.SurfaceOutOfRange),
    (("25", "-3", "100"), R.SurfaceOutOfRange),  # and no balance to say where it closes
    (("25", "0.9", "1.7976931348623157e308"), R.FlowOutOfRange),
]
ENTRIES = [entries for entries, _ in CASES]
INPUTS = ("ambient", "emissivity", "inside")


def test_the_table_has_every_reason():
    assert {reason for _, reason in CASES if reason is not None} == set(R)


@pytest.fixture(scope="module")
def rows(batch):
    return batch(ENTRIES)


def error_matches(message, batch_error, header):
    """The module's failure line against the batch's error column, word for word."""
    assert "Ts_balance" in header
    return message == batch_error


def shown_float(text):
    """A batch text as the float solve_many gives for it: NaN for an empty field."""
    return math.nan if text == "" else float(text)


def same_float(a, b):
    return (math.isnan(a) and math.isnan(b)) or (
        a == b and math.copysign(1, a) == math.copysign(1, b)
    )


def solve_columns(entries):
    """One case through solve(), as the batch's columns would hold it; the error apart."""
    try:
        r = wallheat.solve(*entries)
    except wallheat.SolveAbort as abort:
        balance = {
            "Ts_balance": abort.Ts_balance,
            "Q_balance": abort.Q_balance,
        }
        return {"passes": "", "notice": "", "Q_wall": ""}, balance, abort.message
    columns = dict(r.texts)
    columns["passes"] = str(r.passes)
    columns["notice"] = " ".join(r.notices)
    return columns, {}, ""


@pytest.mark.parametrize("index", range(len(CASES)), ids=[",".join(e) for e in ENTRIES])
def test_solve_gives_the_batch_row(rows, index):
    header, batch_rows = rows
    row = batch_rows[index]
    texts, balance, message = solve_columns(ENTRIES[index])
    compared = 0
    for column in header:
        if column in INPUTS:
            continue
        if column == "error":
            assert error_matches(message, row[column], header), (message, row[column])
        elif column in balance:
            expected = balance[column]
            assert shown_float(row[column]) == expected or (expected is None and row[column] == "")
        elif column in texts:
            assert texts[column] == row[column], column
        elif message:
            assert row[column] == "", column  # a refused case's results are empty
        else:
            continue
        compared += 1
    assert compared >= 12


def test_solve_many_gives_the_batch_rows(rows):
    header, batch_rows = rows
    columns = wallheat.solve_many(*(np.array(e, dtype=object) for e in zip(*ENTRIES)), texts=True)
    compared = set()
    for column in header:
        if column in INPUTS or column not in columns:
            continue
        compared.add(column)
        got = columns[column]
        for k, row in enumerate(batch_rows):
            if column == "error":
                assert error_matches(got[k], row[column], header), (got[k], row[column])
            elif column == "passes":
                assert got[k] == (0 if row[column] == "" else int(row[column]))
            elif column == "notice":
                assert got[k] == row[column]
            else:
                assert same_float(got[k], shown_float(row[column])), (column, k, got[k], row)
    assert {"Ts_out", "Q_total", "Q_cond", "h_rad", "passes", "error"} <= compared


def test_a_refused_case_raises_the_batch_error(rows):
    header, batch_rows = rows
    for (entries, reason), row in zip(CASES, batch_rows):
        if reason is None:
            wallheat.solve(*entries)  # solved, as the table says
            continue
        with pytest.raises(wallheat.SolveAbort) as raised:
            wallheat.solve(*entries)
        assert raised.value.reason is reason, entries
        assert error_matches(raised.value.message, row["error"], header), entries
        assert str(raised.value) == raised.value.message
