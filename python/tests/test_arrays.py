"""Arrays of cases: shapes, the rows of refused cases, inputs of every kind, threads, pandas."""

import math
import sys

import numpy as np
import pytest

import wallheat

FIGURES = ("Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
           "share_rad", "h_nc", "h_rad")
NUMBERS = ["ambient", "emissivity", "inside", *FIGURES, "passes", "Q_wall", "Ts_balance",
           "Q_balance"]
COLUMNS = [*NUMBERS, "notice", "error", "reason"]


def cell(columns, at):
    return {name: column[at] for name, column in columns.items()}


def same(a, b):
    """Two solve_many results alike, NaN for NaN and -0.0 apart from 0.0."""
    assert a.keys() == b.keys()
    for name in a:
        assert a[name].dtype == b[name].dtype and a[name].shape == b[name].shape, name
        if a[name].dtype.kind == "f":
            np.testing.assert_array_equal(a[name], b[name], err_msg=name)
            np.testing.assert_array_equal(np.signbit(a[name]), np.signbit(b[name]), err_msg=name)
        else:
            assert (a[name] == b[name]).all(), name


def test_columns_in_the_batch_order():
    assert list(wallheat.solve_many(25, 0.9, 100)) == [*NUMBERS, "reason"]
    assert list(wallheat.solve_many(25, 0.9, 100, texts=True)) == COLUMNS
    assert list(wallheat.solve_many(25, 0.9, 100, fields=["error"])) == [*NUMBERS, "error", "reason"]
    assert list(wallheat.solve_many(25, 0.9, 100, fields=("notice",))) == [*NUMBERS, "notice",
                                                                             "reason"]
    for wrong in (["Q_total"], ["notices"], "notice"):
        with pytest.raises((ValueError, TypeError), match="fields"):
            wallheat.solve_many(25, 0.9, 100, fields=wrong)


def test_inputs_broadcast_as_numpy_broadcasts_them():
    ambient = np.array([[-10.0], [20.0], [25.0]])  # (3, 1)
    inside = [40, 60, 80, 100]  # (4,)
    columns = wallheat.solve_many(ambient, 0.9, inside, texts=True)
    for name, column in columns.items():
        assert column.shape == (3, 4), name
    for i in range(3):
        for j in range(4):
            try:
                r = wallheat.solve(ambient[i, 0], 0.9, inside[j])
            except wallheat.SolveAbort as e:
                assert columns["error"][i, j] == e.message
                assert columns["reason"][i, j] == e.reason
                continue
            assert columns["Ts_out"][i, j] == r.Ts_out and columns["passes"][i, j] == r.passes
            assert columns["notice"][i, j] == " ".join(r.notices)
    assert (columns["reason"][0] == wallheat.AbortReason.NoConvectionCorrelation).all()


def test_shapes_that_do_not_broadcast_are_refused():
    with pytest.raises(ValueError):
        wallheat.solve_many([1, 2, 3], 0.9, [1, 2, 3, 4])


def test_a_refused_case_has_a_row_of_nan():
    columns = wallheat.solve_many([25, -10, "x"], 0.9, [100, 20, 100], texts=True)
    solved, no_correlation, no_number = (cell(columns, k) for k in range(3))
    assert solved["error"] == "" and solved["reason"] == -1 and solved["passes"] == 1
    assert not math.isnan(solved["Q_wall"])
    for row in (no_correlation, no_number):
        assert all(math.isnan(row[name]) for name in (*FIGURES, "Q_wall"))
        assert row["passes"] == 0 and row["error"] and row["notice"] == ""
    assert no_correlation["reason"] == wallheat.AbortReason.NoConvectionCorrelation
    assert (no_correlation["Ts_balance"], no_correlation["Q_balance"]) == (6.96, 130.39)
    assert no_correlation["ambient"] == -10.0
    assert no_number["reason"] == wallheat.AbortReason.EntryNotANumber
    assert all(math.isnan(no_number[name])
               for name in ("ambient", "emissivity", "inside", "Ts_balance", "Q_balance"))


def test_zeros_keep_their_sign():
    columns = wallheat.solve_many([0.001, 25], 0.9, [0, 10])
    assert np.signbit(columns["Q_conv"]).tolist() == [True, False]
    assert columns["Q_conv"].tolist() == [0.0, 0.0]


CASE_TEXTS = (["25", "20", "-10", "250", "0.001", "1e154", "20.123456789"],
              ["0.9", "0.8", "0.9", "0.9", "0.9", "0.9", "0.87654321"],
              ["100", "40", "20", "550", "0", "20", "99.99999999"])


@pytest.mark.parametrize("kind", ["float64", "float32", "int64", "uint8", "object"])
def test_numbers_and_their_texts_are_one_case(kind):
    """Each element goes in as a number's shortest digits, whatever the array's type."""
    if kind in ("int64", "uint8"):
        numbers = [np.array([25, 20, 0]).astype(kind), np.array([1, 0, 1]).astype(kind),
                   np.array([100, 40, 10]).astype(kind)]
    else:
        with np.errstate(over="ignore"):  # 1e154 is inf as a float32: not finite either way
            numbers = [np.array([float(t) for t in texts]).astype(kind) for texts in CASE_TEXTS]
    texts = [[str(x) if kind in ("int64", "uint8") else repr(float(x)) for x in column]
             for column in numbers]
    same(wallheat.solve_many(*numbers, texts=True), wallheat.solve_many(*texts, texts=True))
    same(wallheat.solve_many(*numbers, texts=True),
         wallheat.solve_many(*(np.array(t) for t in texts), texts=True))


def test_texts_are_read_as_the_window_reads_an_entry():
    columns = wallheat.solve_many(["−10", " 25 ", b"2.5e1"], "0.9", "1e2")
    assert columns["ambient"].tolist() == [-10.0, 25.0, 25.0]
    assert columns["Ts_out"][1] == columns["Ts_out"][2] == 74.91


@pytest.mark.parametrize("bad", [np.array([True]), np.array([1j]), [object()]])
def test_arrays_of_what_is_no_entry_are_refused(bad):
    with pytest.raises(TypeError, match="emissivity"):
        wallheat.solve_many(25, bad, 100)


def test_more_workers_give_the_same_arrays_in_the_same_order():
    rng = np.random.default_rng(7)
    n = 3001
    ambient = rng.uniform(-200, 400, n).round(1)
    emissivity = rng.uniform(-0.2, 1.2, n).round(2)
    inside = rng.uniform(-50, 1100, n).round(1)
    inside[::97] = np.nan
    one = wallheat.solve_many(ambient, emissivity, inside, workers=1, texts=True)
    assert len(set(one["reason"].tolist())) >= 4
    for workers in (2, 3, 0):
        same(wallheat.solve_many(ambient, emissivity, inside, workers=workers, texts=True), one)
    with pytest.raises(ValueError, match="workers"):
        wallheat.solve_many(ambient, emissivity, inside, workers=-1)


def test_table_is_the_columns_as_a_dataframe():
    pd = pytest.importorskip("pandas")
    ambient, inside = np.array([[25.0], [-10.0]]), [40, 100]
    df = wallheat.table(ambient, 0.9, inside, texts=True)
    assert isinstance(df, pd.DataFrame)
    columns = wallheat.solve_many(ambient, 0.9, inside, texts=True)
    assert list(df.columns) == list(columns)
    for name, column in columns.items():
        assert df[name].tolist() == column.ravel().tolist() or (
            column.dtype.kind == "f" and np.array_equal(df[name], column.ravel(), equal_nan=True)
        ), name


def test_table_without_pandas_says_so(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ImportError, match="python3-pandas"):
        wallheat.table(25, 0.9, 100)
