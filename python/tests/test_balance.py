"""The answer where the balance closes, for any wall: the command line's `--answer balance`
rows, to the digit and the sentence, through solve, solve_many, solve_iter and table."""

import csv
import io
import os
import pickle
import subprocess

import numpy as np
import pytest

import wallheat

FIGURES = ["R", "L", "g", "k_air", "nu", "Pr", "T_surr", "area", "offset"]
RESULTS = ["Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
           "share_rad", "h_nc", "h_rad"]

# (ambient, emissivity, inside, figures, Ts_out, Q_total, (Q_cond, Q_conv, Q_rad) or None)
CHECKS = [
    ("25", "0.9", "100", {}, 60.97, 390.29, (1.08, 156.81, 232.4)),
    ("25", "0.9", "100", {"R": "0.5"}, 38.63, 122.74, (0.41, 43.51, 78.82)),
    ("25", "0.9", "100", {"R": "0.5", "L": "2.5", "g": "9.81"}, 38.67, 122.66, None),
    ("25", "0.9", "100", {"T_surr": "10"}, 57.73, 422.7, None),
    ("25", "0.9", "100", {"area": "12"}, 60.97, 4683.5, None),
    ("-10", "0.9", "20", {}, 6.96, 130.39, (0.51, 60.54, 69.34)),
    ("20", "0.8", "40", {"R": "0.3", "L": "3", "g": "9.81", "k_air": "0.0263",
                         "nu": "1.589e-5", "Pr": "0.707", "offset": "273.15"}, 26.48, 45.06, None),
    ("0", "0.9", "60", {"R": "3.5", "L": "2.7", "g": "9.81", "area": "10"}, 2.67, 163.8, None),
]

# (a figure's keyword and value, the command line's sentence refusing it)
REFUSED = [
    ({"R": 0}, "The wall's thermal resistance R must be above 0 m²·K/W."),
    ({"L": -1}, "The wall's height L must be above 0 m."),
    ({"nu": 0.0}, "The air's kinematic viscosity nu must be above 0 m²/s."),
    ({"area": -2}, "The wall's surface area must be above 0 m²."),
    ({"T_surr": -273}, "The temperature of the surroundings it radiates to T_surr lies at or "
                       "below 0 K: give a temperature above it."),
    ({"R": "3,5"}, "The wall's thermal resistance R contains “,” (a comma): use a point for "
                   "decimals."),
    ({"L": "2.7m"}, "The wall's height L contains “m”: type a decimal number such as 25, 0.9 "
                    "or 1e2."),
    ({"g": float("nan")}, "Gravity g must be a finite number, within about ±1.8e308."),
]


def program_rows(lines, *arguments):
    """The csv rows of `wallheat --answer balance` for a batch given as its lines."""
    done = subprocess.run([os.environ["WALLHEAT_PROGRAM"], "--batch", "-", "--answer", "balance",
                           *arguments], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, timeout=120, check=False)
    assert done.returncode in (0, 1), done.stderr
    return list(csv.DictReader(io.StringIO(done.stdout)))


def solve_row(ambient, emissivity, inside, *arguments):
    done = subprocess.run([os.environ["WALLHEAT_PROGRAM"], "--solve", ambient, emissivity, inside,
                           "--answer", "balance", *arguments], capture_output=True, text=True,
                          timeout=60, check=False)
    assert done.returncode == 0, done.stderr
    return next(csv.DictReader(io.StringIO(done.stdout)))


def wall_option(figures):
    return ["--wall", ",".join(f"{k}={v}" for k, v in figures.items())] if figures else []


def as_float(text):
    return float(text) if text else float("nan")


def same(a, b):
    return a == b or (a != a and b != b)


@pytest.mark.parametrize("case", CHECKS, ids=lambda c: f"{c[0]},{c[1]},{c[2]},{c[3]}")
def test_the_checks_through_solve(case):
    ambient, emissivity, inside, figures, ts, total, flows = case
    numbers = {name: float(value) for name, value in figures.items()}
    for given in (figures, numbers):
        r = wallheat.solve(float(ambient), float(emissivity), float(inside), answer="balance",
                           **given)
        assert isinstance(r, wallheat.BalanceResult)
        assert (r.Ts_out, r.Q_total) == (ts, total)
        if flows:
            assert (r.Q_cond, r.Q_conv, r.Q_rad) == flows
    # Every text as the command line's row writes it, Ra and the regime included.
    row = solve_row(ambient, emissivity, inside, *wall_option(figures))
    assert r.texts == {name: row[name] for name in RESULTS + ["Ra"]}
    assert (r.regime, " ".join(r.notices)) == (row["regime"], row["notice"])
    assert (r.ambient, r.emissivity, r.inside) == (float(ambient), float(emissivity),
                                                   float(inside))
    classic = wallheat.solve(0, 0.9, 20, answer="balance")
    for name in FIGURES:
        assert getattr(r, name) == numbers.get(name, getattr(classic, name)), name


def test_the_classic_wall_at_the_balance_says_what_the_check_says():
    b = wallheat.solve(25, 0.9, 100, answer="balance")
    assert (b.h_nc, b.h_rad, b.regime) == (4.36, 6.46, "turbulent")
    assert (b.R, b.L, b.g, b.k_air, b.Pr, b.T_surr, b.area, b.offset) == (
        0.1, 1, 10, 0.03, 0.71, None, 1, 273)
    assert b.Ts_out == wallheat.solve(25, 0.9, 100).Ts_balance


def figure_columns(cases):
    """Each figure as a column over the cases, None where a case keeps the default."""
    return {name: np.array([c[3].get(name) for c in cases], dtype=object) for name in FIGURES}


def test_the_checks_through_table_are_the_batch_rows():
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame({"ambient": [c[0] for c in CHECKS],
                          "emissivity": [c[1] for c in CHECKS],
                          "inside": [c[2] for c in CHECKS]})
    got = wallheat.table(frame.ambient, frame.emissivity, frame.inside, answer="balance",
                         texts=True, **figure_columns(CHECKS))
    lines = [",".join(["ambient", "emissivity", "inside"] + FIGURES)]
    lines += [",".join([c[0], c[1], c[2]] + [c[3].get(n, "") for n in FIGURES]) for c in CHECKS]
    rows = program_rows(lines)
    assert list(got.columns) == list(rows[0].keys()) + ["reason"]
    for (_, mine), row, case in zip(got.iterrows(), rows, CHECKS):
        assert (mine.Ts_out, mine.Q_total) == (case[4], case[5])
        for name in ["ambient", "emissivity", "inside"] + FIGURES + RESULTS + ["Ra"]:
            assert same(mine[name], as_float(row[name])), name
        assert (mine.regime, mine.notice, mine.error, mine.reason) == (
            row["regime"], row["notice"], row["error"], -1)


def test_random_walls_are_the_batch_rows_to_the_digit():
    """Numbers go to the model as they are, texts through their reading: the same rows."""
    rng = np.random.default_rng(34)
    n = 600
    ambient = rng.uniform(-40, 60, n).round(2)
    emissivity = rng.uniform(0, 1, n).round(3)
    inside = rng.uniform(-20, 300, n).round(1)
    figures = {"R": rng.uniform(0.02, 6, n).round(3), "L": rng.uniform(0.2, 5, n).round(2),
               "g": np.where(rng.random(n) < 0.5, 9.81, 10.0),
               "T_surr": rng.uniform(-30, 60, n).round(1),
               "area": rng.uniform(0.5, 20, n).round(1),
               "offset": np.where(rng.random(n) < 0.5, 273.0, 273.15)}
    got = wallheat.solve_many(ambient, emissivity, inside, answer="balance", texts=True,
                              **figures)
    names = ["ambient", "emissivity", "inside"] + list(figures)
    given = [ambient, emissivity, inside] + list(figures.values())
    lines = [",".join(names)] + [",".join(repr(float(a[k])) for a in given) for k in range(n)]
    rows = program_rows(lines)
    assert sum(r["error"] == "" for r in rows) > n // 2
    for k, row in enumerate(rows):
        for name in RESULTS + ["Ra"]:
            assert same(got[name][k], as_float(row[name])), (k, name)
        assert (got["regime"][k], got["notice"][k], got["error"][k]) == (
            row["regime"], row["notice"], row["error"]), k


def test_one_figure_array_broadcasts_against_scalar_inputs():
    R = np.array([[0.1], [0.5], [3.5]])
    got = wallheat.solve_many(25, 0.9, [100, 60], answer="balance", R=R)
    assert got["Ts_out"].shape == got["R"].shape == (3, 2)
    for i, r in enumerate(R[:, 0]):
        for j, inside in enumerate([100, 60]):
            one = wallheat.solve(25, 0.9, inside, answer="balance", R=r)
            assert [got[name][i, j] for name in RESULTS] == [getattr(one, n) for n in RESULTS]
    assert got["Ts_out"][1, 0] == 38.63
    chunks = list(wallheat.solve_iter(25, 0.9, [100, 60], answer="balance", R=R, chunk=4))
    assert [len(c["Ts_out"]) for c in chunks] == [4, 2]
    assert np.array_equal(np.concatenate([c["Q_total"] for c in chunks]),
                          got["Q_total"].ravel())


def test_a_figure_series_joins_the_inputs_index():
    pd = pytest.importorskip("pandas")
    index = pd.Index([7, 3, 5])
    inside = pd.Series([100.0, 100.0, 60.0], index=index)
    R = pd.Series([0.5, 0.1, 3.5], index=index)
    got = wallheat.table(25, 0.9, inside, answer="balance", R=R)
    assert list(got.index) == [7, 3, 5]
    assert list(got.Ts_out) == [wallheat.solve(25, 0.9, i, answer="balance", R=r).Ts_out
                                for i, r in zip(inside, R)]
    assert got.Ts_out[7] == 38.63
    # A figure alone as a Series gives the rows its index too.
    assert list(wallheat.table(25, 0.9, 100, answer="balance", R=R).index) == [7, 3, 5]
    with pytest.raises(ValueError, match="the Series given as R has an index of its own"):
        wallheat.table(25, 0.9, inside, answer="balance", R=R.reset_index(drop=True))


def test_a_missing_figure_keeps_the_wall_as_an_empty_field_does():
    got = wallheat.solve_many(25, 0.9, 100, answer="balance",
                              R=np.ma.masked_array([0.5, 0.5], mask=[False, True]),
                              T_surr=np.array([None, "10"], dtype=object))
    assert list(got["Ts_out"]) == [38.63, 57.73]
    assert same(got["R"][1], float("nan")) and same(got["T_surr"][0], float("nan"))


@pytest.mark.parametrize("figure, sentence", REFUSED, ids=lambda x: str(x)[:30])
def test_a_figure_that_makes_no_sense_is_refused_with_its_sentence(figure, sentence):
    with pytest.raises(wallheat.BalanceAbort) as raised:
        wallheat.solve(25, 0.9, 100, answer="balance", **figure)
    assert isinstance(raised.value, ValueError)
    assert (str(raised.value), raised.value.message) == (sentence, sentence)
    assert raised.value.reason is wallheat.BalanceReason.FigureRefused
    # In an array it refuses its own case only, with the sentence as that case's error.
    ((name, value),) = figure.items()
    column = np.array([value, None], dtype=object)
    got = wallheat.solve_many(25, 0.9, [100, 100], answer="balance", texts=True,
                              **{name: column})
    assert list(got["error"]) == [sentence, ""]
    assert list(got["reason"]) == [wallheat.BalanceReason.FigureRefused, -1]
    assert same(got["Ts_out"][0], float("nan")) and got["Ts_out"][1] == 60.97
    assert got["ambient"][0] == 25 and got["regime"][0] == ""


@pytest.mark.parametrize("entries, reason, sentence", [
    (("25 °C", 0.9, 100), "EntryNotANumber", None),
    ((-300, 0.9, 20), "AirAtOrBelowZeroK",
     "The air lies at or below 0 K, where the wall's energy balance has no answer."),
    ((25, 0.9, -300), "InsideAtOrBelowZeroK",
     "The inside lies at or below 0 K, where the wall's energy balance has no answer."),
])
def test_a_case_without_a_balance_answer(entries, reason, sentence):
    with pytest.raises(wallheat.BalanceAbort) as raised:
        wallheat.solve(*entries, answer="balance")
    assert raised.value.reason.name == reason
    got = wallheat.solve_many(*([e] for e in entries), answer="balance", fields=["error"])
    assert got["error"][0] == str(raised.value)
    assert got["reason"][0] == wallheat.BalanceReason[reason]
    if sentence:
        assert str(raised.value) == sentence


def test_the_classic_answer_takes_no_figure():
    said = ('R applies only to answer="balance": the classic iteration answers the classic '
            'wall alone.')
    for call in (lambda: wallheat.solve(25, 0.9, 100, R=0.1),
                 lambda: wallheat.solve_many(25, 0.9, 100, answer="classic", R=[0.5]),
                 lambda: wallheat.table(25, 0.9, 100, R=0.5),
                 lambda: wallheat.solve_iter(25, 0.9, 100, R=0.5)):
        with pytest.raises(ValueError) as raised:
            call()
        assert str(raised.value) == said
    with pytest.raises(ValueError, match='^layers applies only to answer="balance"'):
        wallheat.solve(25, 0.9, 100, layers=[(0.1, 0.72)])
    with pytest.raises(ValueError, match='Unknown answer "best"'):
        wallheat.solve(25, 0.9, 100, answer="best")
    with pytest.raises(TypeError, match="unexpected keyword argument 'H'"):
        wallheat.solve(25, 0.9, 100, answer="balance", H=2)
    # None is no figure at all: the classic answer as before.
    assert wallheat.solve(25, 0.9, 100, T_surr=None).Ts_out == 74.91
    assert wallheat.solve_many(25, 0.9, 100, answer="classic")["passes"] == 1


def test_layers_add_their_resistances():
    layers = [(0.1, 0.72), (0.1, 0.04)]
    R = 0.1 / 0.72 + 0.1 / 0.04
    assert round(R, 3) == 2.639
    layered = wallheat.solve(0, 0.9, 20, answer="balance", layers=layers)
    plain = wallheat.solve(0, 0.9, 20, answer="balance", R=R)
    assert layered.R == R and layered.texts == plain.texts
    row = solve_row("0", "0.9", "20", "--wall", "layers=0.1:0.72+0.1:0.04")
    assert layered.texts == {name: row[name] for name in RESULTS + ["Ra"]}
    got = wallheat.solve_many(0, 0.9, [20, 40], answer="balance", layers=layers, L=[1, 2.7])
    assert got["Q_total"][0] == plain.Q_total and "R" not in got


@pytest.mark.parametrize("layers, said", [
    ([(0.1, 0.72), (0.1, 0)], "The conductivity of layer 2 must be above 0 W/m·K."),
    ([(-0.1, 0.72)], "The thickness of layer 1 must be above 0 m."),
    ([("0.1m", 0.72)], "The thickness of layer 1 contains “m”: type a decimal number such as "
                       "25, 0.9 or 1e2."),
    ([(0.1, float("inf"))], "The conductivity of layer 1 must be a finite number, within "
                            "about ±1.8e308."),
    ([], "layers must be one or more (thickness, conductivity) pairs"),
    ([(0.1, 0.72, 3)], "layers must be one or more (thickness, conductivity) pairs"),
    ("0.1:0.72", "layers must be one or more (thickness, conductivity) pairs"),
])
def test_layers_that_make_no_sense(layers, said):
    for call in (lambda: wallheat.solve(0, 0.9, 20, answer="balance", layers=layers),
                 lambda: wallheat.solve_many(0, 0.9, [20], answer="balance", layers=layers)):
        with pytest.raises(ValueError) as raised:
            call()
        assert str(raised.value).startswith(said)


def test_r_and_layers_together_are_refused():
    said = "The wall's resistance is given both as R and as layers: give one of them."
    with pytest.raises(wallheat.BalanceAbort, match=said):
        wallheat.solve(0, 0.9, 20, answer="balance", R=1, layers=[(0.1, 0.72)])


def test_a_balance_result_pickles_as_its_case():
    r = wallheat.solve(20, 0.8, 40, answer="balance", R=0.3, T_surr=5, offset=273.15)
    back = pickle.loads(pickle.dumps(r))
    assert back.texts == r.texts and (back.T_surr, back.offset) == (5, 273.15)
    assert repr(back) == repr(r)


def test_the_stubs_name_the_balance_answer():
    import ast
    import pathlib

    from test_module import stub_names

    stubs = pathlib.Path(wallheat.__file__).with_name("__init__.pyi")
    _, members = stub_names(ast.parse(stubs.read_text()))
    assert members["BalanceResult"] == {n for n in dir(wallheat.BalanceResult)
                                        if not n.startswith("_")}
    assert members["BalanceReason"] == set(wallheat.BalanceReason.__members__)
    assert members["BalanceAbort"] == {"reason", "message"}


def test_mypy_holds_a_script_to_the_balance_answers_types(tmp_path):
    """The stubs' overloads: answer="balance" gives a BalanceResult, the default a Result."""
    import importlib.util
    import sys

    if importlib.util.find_spec("mypy") is None:
        pytest.skip("mypy is not installed (python3-mypy)")
    (tmp_path / "typed.py").write_text(
        "import numpy as np\n"
        "import wallheat\n"
        "r: wallheat.Result = wallheat.solve(25, 0.9, 100)\n"
        "b: wallheat.BalanceResult = wallheat.solve(25, 0.9, 100, answer='balance', R=0.5,\n"
        "                                           layers=[(0.1, 0.72)])\n"
        "t: float | None = b.T_surr\n"
        "c = wallheat.solve_many(25, 0.9, 100, answer='balance', R=np.array([0.5, 1.0]))\n"
        "why: wallheat.BalanceReason = wallheat.BalanceReason.FigureRefused\n")
    (tmp_path / "mistyped.py").write_text(
        "import wallheat\n"
        "r: wallheat.Result = wallheat.solve(25, 0.9, 100, answer='balance')\n")
    package = os.path.dirname(os.path.dirname(os.path.abspath(wallheat.__file__)))
    # The cache beside the built package: numpy's stubs are read once, not on every run.
    env = dict(os.environ, MYPY_CACHE_DIR=os.path.join(package, ".mypy_cache"),
               PYTHONPATH=package)
    # One run over both scripts: the errors are the mistyped one's alone.
    done = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-error-summary",
                           "typed.py", "mistyped.py"], cwd=tmp_path, env=env,
                          capture_output=True, text=True, timeout=300, check=False)
    errors = [line for line in done.stdout.splitlines() if ": error:" in line]
    assert done.returncode == 1 and errors, done.stdout + done.stderr
    assert all(line.startswith("mistyped.py:2:") for line in errors), done.stdout
    assert "BalanceResult" in errors[0]
