"""Numbers in, numbers out: doubles read as the entries of their shortest texts, missing
values refused row by row, chunks, Ctrl-C, pickling and the pandas conventions."""

import math
import os
import pickle
import re
import signal
import threading
import time

import numpy as np
import pytest

import wallheat

R = wallheat.AbortReason
NUMBER_COLUMNS = ("ambient", "emissivity", "inside", "Ts_out", "Q_total", "Q_cond", "Q_conv",
                  "Q_rad", "share_cond", "share_conv", "share_rad", "h_nc", "h_rad", "Q_wall",
                  "Ts_balance", "Q_balance")

# Doubles a text would have to spell out with care: signed zeros, subnormals, the ends of
# the range, values whose shortest text has 17 digits, and what is not finite.
AWKWARD = [0.0, -0.0, 5e-324, -5e-324, 2.225073858507201e-308, 2.2250738585072014e-308, 1e-310,
           1e308, -1e308, 1.7976931348623157e308, 0.30000000000000004, 20.123456789012344,
           99.99999999999999, 0.8999999999999999, 1e-7, 25.0, math.inf, -math.inf, math.nan]


def awkward_cases():
    """Each awkward double in each entry, the other two entries of a solved case."""
    plain = (25.0, 0.9, 100.0)
    cases = [plain]
    for entry in range(3):
        for x in AWKWARD:
            case = list(plain)
            case[entry] = x
            cases.append(tuple(case))
    return cases


def same_bits(a, b, name):
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    assert np.array_equal(a, b, equal_nan=True) and np.array_equal(np.signbit(a), np.signbit(b)), (
        name, a, b)


def batch_float(text):
    return math.nan if text == "" else float(text)


def test_doubles_are_the_entries_of_their_shortest_texts(batch):
    cases = awkward_cases()
    doubles = [np.array(column) for column in zip(*cases)]
    texts = [[repr(x) for x in column] for column in zip(*cases)]
    header, rows = batch(list(zip(*texts)))
    numbers = wallheat.solve_many(*doubles, texts=True)
    as_texts = wallheat.solve_many(*(np.array(t, dtype=object) for t in texts), texts=True)
    for name in NUMBER_COLUMNS:
        same_bits(numbers[name], as_texts[name], name)
        if name not in ("ambient", "emissivity", "inside"):
            same_bits(numbers[name], [batch_float(row[name]) for row in rows], name)
    for name in ("passes", "reason", "notice", "error"):
        assert numbers[name].tolist() == as_texts[name].tolist(), name
    assert numbers["error"].tolist() == [row["error"] for row in rows]
    assert numbers["notice"].tolist() == [row["notice"] for row in rows]
    assert numbers["passes"].tolist() == [int(row["passes"] or 0) for row in rows]
    # The table holds solved cases and refused ones of several kinds.
    assert {-1, R.EntryNotFinite, R.NoConvectionCorrelation} <= set(numbers["reason"].tolist())


def test_the_numbers_alone_are_the_numbers_with_their_texts():
    cases = awkward_cases()
    doubles = [np.array(column) for column in zip(*cases)]
    alone = wallheat.solve_many(*doubles)
    worded = wallheat.solve_many(*doubles, texts=True)
    assert "notice" not in alone and "error" not in alone
    for name, column in alone.items():
        same_bits(column, worded[name], name) if column.dtype.kind == "f" else (
            np.testing.assert_array_equal(column, worded[name]))


MISSING_REASON = R.EntryNotANumber  # a missing value is an empty entry


def test_missing_values_refuse_their_own_row(batch):
    pd = pytest.importorskip("pandas")
    _, rows = batch([("25", "0.9", "100"), ("", "0.9", "100"), ("25", "0.9", "")])
    empty_ambient, empty_inside = rows[1]["error"], rows[2]["error"]
    inside = [100.0, 100.0, math.nan]
    givens = {
        "object None": np.array([25.0, None, 25.0], dtype=object),
        "list None": [25.0, None, 25.0],
        "pd.NA": np.array([25.0, pd.NA, 25.0], dtype=object),
        "masked": np.ma.masked_array([25.0, 1.0, 25.0], mask=[False, True, False]),
        "Float64": pd.Series([25.0, None, 25.0], dtype="Float64"),
        "Int64": pd.Series([25, None, 25], dtype="Int64"),
        "string": pd.Series(["25", None, "25"], dtype="string"),
    }
    for kind, ambient in givens.items():
        columns = wallheat.solve_many(ambient, 0.9, inside, texts=True)
        assert columns["reason"].tolist() == [-1, MISSING_REASON, R.EntryNotFinite], kind
        assert columns["Ts_out"][0] == 74.91, kind
        assert columns["error"][1] == empty_ambient, kind
    masked_inside = np.ma.masked_array([100.0, 100.0, 7.0], mask=[False, False, True])
    columns = wallheat.solve_many(25, 0.9, masked_inside, texts=True)
    assert columns["reason"].tolist() == [-1, -1, MISSING_REASON]
    assert columns["error"][2] == empty_inside


@pytest.mark.parametrize("scalar", [np.array(25.0), np.array([25.0]), np.array([[25]]),
                                    np.float64(25), np.array(["25"]), np.array(25, dtype=np.int8)])
def test_zero_d_and_one_element_arrays_are_scalars(scalar):
    r = wallheat.solve(scalar, np.array([0.9]), np.array(100.0))
    assert r.texts == wallheat.solve(25, 0.9, 100).texts
    columns = wallheat.solve_many(np.array(25.0), 0.9, 100)
    assert columns["Ts_out"].shape == () and columns["Ts_out"] == 74.91


def test_an_array_of_several_is_no_scalar():
    with pytest.raises(TypeError, match="ambient.*2 elements"):
        wallheat.solve(np.array([25.0, 20.0]), 0.9, 100)


def test_chunks_are_the_cases_in_order():
    ambient = np.array([[25.0], [-10.0], [20.0]])
    inside = np.array([100.0, 40.0, "x", 550.0, 20.0], dtype=object)
    whole = wallheat.solve_many(ambient, 0.9, inside, texts=True)
    for chunk in (1, 4, 15, 100):
        parts = list(wallheat.solve_iter(ambient, 0.9, inside, chunk=chunk, texts=True))
        assert [len(p["Ts_out"]) for p in parts][:-1] == [chunk] * (len(parts) - 1)
        for name, column in whole.items():
            joined = np.concatenate([p[name] for p in parts])
            if column.dtype.kind == "f":
                same_bits(joined, column.ravel(), name)
            else:
                assert joined.tolist() == column.ravel().tolist(), name
    with pytest.raises(ValueError, match="chunk"):
        wallheat.solve_iter(25, 0.9, 100, chunk=0)


def test_ctrl_c_stops_a_long_call_at_once():
    """SIGINT from a timer: KeyboardInterrupt soon after, and the module still works."""
    cases = 200_000  # each runs all its passes without settling: minutes of work
    ambient = np.full(cases, 250.0)
    inside = np.full(cases, 550.0)
    sent = []

    def interrupt():
        sent.append(time.perf_counter())
        os.kill(os.getpid(), signal.SIGINT)

    for workers in (1, 2):
        sent.clear()
        timer = threading.Timer(0.3, interrupt)
        timer.start()
        with pytest.raises(KeyboardInterrupt):
            wallheat.solve_many(ambient, 0.9, inside, workers=workers)
        late = time.perf_counter() - sent[0]
        assert late < 0.1, f"KeyboardInterrupt {late:.3f} s after SIGINT with {workers} workers"
    assert wallheat.solve_many(25, 0.9, 100)["Ts_out"] == 74.91


def test_results_pickle():
    r = wallheat.solve(0.001, 0.9, 0)
    back = pickle.loads(pickle.dumps(r))
    assert back.texts == r.texts and back.notices == r.notices and back.passes == r.passes
    columns = wallheat.solve_many([25, -10], 0.9, 100, texts=True)
    again = pickle.loads(pickle.dumps(columns))
    assert again["error"].tolist() == columns["error"].tolist()
    assert pickle.loads(pickle.dumps(R.DidNotSettle)) is R.DidNotSettle
    with pytest.raises(wallheat.SolveAbort) as raised:
        wallheat.solve(-10, 0.9, 20)
    abort = pickle.loads(pickle.dumps(raised.value))  # as multiprocessing sends it back
    assert (abort.reason, abort.message, abort.Ts_balance, abort.Q_balance) == (
        R.NoConvectionCorrelation, raised.value.message, 6.96, 130.39)
    assert abort.reason is R.NoConvectionCorrelation and str(abort) == abort.message


def test_the_version_is_the_projects(source_dir):
    project = re.search(r"project\(\s*wallheat\s+VERSION\s+([0-9.]+)",
                        (source_dir / "CMakeLists.txt").read_text())
    assert wallheat.__version__ == project.group(1)


def test_a_filtered_frame_joins_its_own_rows():
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame({"ambient": [25.0, -10.0, 20.0, 25.0], "emissivity": 0.9,
                          "inside": [100.0, 20.0, 40.0, 10.0]}, index=list("abcd"))
    sub = frame[frame.ambient > 0]
    joined = sub.join(wallheat.table(sub.ambient, sub.emissivity, sub.inside), rsuffix="_read")
    assert list(joined.index) == ["a", "c", "d"]
    assert joined["Ts_out"].tolist() == [wallheat.solve(*row).Ts_out
                                         for row in sub.itertuples(index=False)]
    with pytest.raises(ValueError, match="index"):
        wallheat.table(sub.ambient, frame.emissivity.iloc[:3], sub.inside)
    assert pickle.loads(pickle.dumps(joined)).equals(joined)


def test_read_json_with_precise_floats_gives_the_csvs_doubles(tmp_path):
    """The README's advice: the json rows read as the same doubles as the csv rows."""
    pd = pytest.importorskip("pandas")
    import subprocess

    rng = np.random.default_rng(11)
    n = 2000
    cases = pd.DataFrame({"ambient": rng.uniform(-50, 300, n).round(3),
                          "emissivity": rng.uniform(0.05, 1, n).round(4),
                          "inside": rng.uniform(0, 900, n).round(2)})
    path = tmp_path / "cases.csv"
    cases.to_csv(path, index=False)
    outputs = {}
    for form in ("csv", "json"):
        done = subprocess.run([os.environ["WALLHEAT_PROGRAM"], "--batch", str(path),
                               "--format", form], capture_output=True, check=False, timeout=120)
        assert done.returncode in (0, 1), done.stderr
        outputs[form] = tmp_path / f"rows.{form}"
        outputs[form].write_bytes(done.stdout)
    csv = pd.read_csv(outputs["csv"])
    json = pd.read_json(outputs["json"], lines=True, precise_float=True)
    compared = 0
    for name in ("Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
                 "share_rad", "h_nc", "h_rad", "Q_wall", "Ts_balance", "Q_balance"):
        same_bits(json[name].astype(float), csv[name].astype(float), name)
        compared += 1
    assert compared == 13 and csv["Ts_out"].notna().sum() > n // 2


CHILD = """
import resource, sys
import numpy as np
import wallheat
n = int(sys.argv[1])
ambient = np.linspace(20.0, 29.6, n)
emissivity = np.full(n, 0.9)
inside = np.linspace(90.0, 110.0, n)
base = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
columns = wallheat.solve_many(ambient, emissivity, inside, workers=int(sys.argv[2]))
assert (columns["reason"] == -1).all()
print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 / n)
"""


def child_python(*args, tool=()):
    import subprocess
    import sys

    done = subprocess.run([*tool, sys.executable, "-c", CHILD, *map(str, args)],
                          capture_output=True, text=True, timeout=600, check=False)
    assert done.returncode == 0, done.stderr
    return done


def test_ten_million_cases_in_one_call_stay_under_200_bytes_a_case():
    """The peak of the whole process, interpreter, numpy and the input arrays included."""
    per_case = float(child_python(10_000_000, 0).stdout)
    assert per_case < 200, f"{per_case:.0f} bytes a case at the peak"


@pytest.mark.skipif(not __import__("shutil").which("valgrind"), reason="needs valgrind")
def test_the_numbers_take_no_allocation_a_case():
    """valgrind counts the heap blocks: 10,000 cases more allocate nothing more."""
    counts = []
    for n in (1000, 11_000):
        done = child_python(n, 1, tool=("valgrind", "--tool=memcheck", "--leak-check=no"))
        counts.append(int(re.search(r"total heap usage: ([\d,]+) allocs", done.stderr)
                          .group(1).replace(",", "")))
    assert counts[1] - counts[0] < 500, counts


def test_arrays_of_any_layout_are_read_as_their_values():
    """Strided, reversed, big-endian and narrow arrays: the cases of their values."""
    values = np.array([25.0, -10.0, 20.0, 250.0, 0.5, 30.5])  # float16 holds them all
    inside = np.array([100.0, 20.0, 40.0, 550.0, 0.0, 60.0])
    expected = wallheat.solve_many(values[::2], 0.9, inside[::-2][::-1])
    twice = np.repeat(values, 2)
    for given in (twice[::4], values.astype(">f8")[::2], values[::2].astype(np.float16)):
        got = wallheat.solve_many(given, 0.9, inside[1::2])
        for name in ("Ts_out", "Q_total", "passes", "reason"):
            assert np.array_equal(got[name], expected[name], equal_nan=True), (name, given.dtype)
    big = wallheat.solve_many(np.array([25, 20], dtype=">i8"), 0.9, np.array([100, 40], ">u4"))
    assert big["Ts_out"].tolist() == [wallheat.solve(25, 0.9, 100).Ts_out,
                                      wallheat.solve(20, 0.9, 40).Ts_out]


def test_no_cases_give_empty_columns():
    columns = wallheat.solve_many([], 0.9, 100, texts=True)
    assert all(column.shape == (0,) for column in columns.values())
    assert list(wallheat.solve_iter(np.empty((0, 3)), 0.9, 100)) == []
