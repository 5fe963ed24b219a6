"""What the inputs' tolerances do to the balance answer, its units, and ufloat and pint inputs:
the checks to the digit, and the same rows as `wallheat --tolerance ... --interval`."""

import csv
import io
import math
import os
import subprocess
import sys

import pytest

import wallheat

CLASSIC = {"ambient": 0.5, "emissivity": 0.05, "inside": 1}


def program_rows(lines, *arguments):
    """The csv rows of `wallheat --batch -` with the arguments given, for its lines."""
    done = subprocess.run([os.environ["WALLHEAT_PROGRAM"], "--batch", "-", *arguments],
                          input="\n".join(lines) + "\n", capture_output=True, text=True,
                          timeout=60, check=False)
    assert done.returncode in (0, 1), done.stderr  # 1: a row has no answer
    return list(csv.DictReader(io.StringIO(done.stdout)))


def test_the_classic_walls_tolerances_hold_to_the_digit():
    r = wallheat.solve(25, 0.9, 100, tolerance=CLASSIC)
    assert isinstance(r, wallheat.BalanceResult)
    assert (r.Ts_out, round(r.uncertainty["Ts_out"], 2)) == (60.97, 0.74)
    slopes = r.derivatives["Ts_out"]
    assert (round(slopes["ambient"], 4), round(slopes["emissivity"], 2),
            round(slopes["inside"], 3)) == (0.4848, -11.05, 0.428)
    assert tuple(round(x, 2) for x in r.interval["Ts_out"]) == (59.76, 62.21)
    assert (r.Q_total, round(r.uncertainty["Q_total"], 2)) == (390.29, 8.31)
    slopes = r.derivatives["Q_total"]
    assert (round(slopes["ambient"], 3), round(slopes["emissivity"], 1),
            round(slopes["inside"], 3)) == (-4.848, 110.5, 5.720)
    assert tuple(round(x, 2) for x in r.interval["Q_total"]) == (376.62, 403.96)
    assert r.tolerance == CLASSIC
    for name in ("Ts_out", "Q_total", "h_nc"):
        assert math.isclose(sum(r.shares[name].values()), 1)
        # The root of the sum of the squared products, from the derivatives given.
        assert math.isclose(r.uncertainty[name], math.hypot(
            *(r.derivatives[name][n] * t for n, t in CLASSIC.items())))
    assert not (r.across_seam or r.across_refusal) and r.notices == []
    assert wallheat.solve(25, 0.9, 100, tolerance=CLASSIC, interval=False).interval is None
    plain = wallheat.solve(25, 0.9, 100, answer="balance")
    assert (plain.uncertainty, plain.derivatives, plain.interval, plain.tolerance) == (
        None, None, None, None)


CASES = [("25", "0.9", "100", ""), ("25", "0.9", "47", ""), ("10", "0.5", "80", "2.5"),
         ("25", "x", "100", ""), ("25", "0.9", "100", "-1")]


@pytest.mark.parametrize("units, interval", [(None, True), (None, False), ("us", True)])
def test_table_gives_the_rows_of_the_command_line(units, interval):
    pytest.importorskip("pandas")
    lines = ["ambient,emissivity,inside,R"] + [",".join(c) for c in CASES]
    arguments = ["--tolerance", "ambient=0.5,emissivity=0.05,inside=1"]
    arguments += ["--interval"] if interval else []
    arguments += ["--units", units] if units else []
    rows = program_rows(lines, *arguments)
    got = wallheat.table([c[0] for c in CASES], [c[1] for c in CASES], [c[2] for c in CASES],
                         R=[c[3] or None for c in CASES], tolerance=CLASSIC, interval=interval,
                         units=units)
    names = [n for n in rows[0] if n not in ("ambient", "emissivity", "inside", "R")]
    assert [n for n in got.columns if n not in ("ambient", "emissivity", "inside", "R",
                                                "reason")] == names
    for (_, mine), row in zip(got.iterrows(), rows):
        for name in names:
            if name in ("regime", "notice", "error"):
                assert mine[name] == row[name], name
            elif row[name] == "":
                assert math.isnan(mine[name]), name
            else:
                assert mine[name] == float(row[name]), name


def test_a_box_across_the_seam_or_a_refusal_says_so():
    r = wallheat.solve(25, 0.9, 47, tolerance={"inside": 2})
    assert r.across_seam and not r.across_refusal
    assert any("seam" in notice for notice in r.notices)
    r = wallheat.solve(25, 0.9, 100, answer="balance", R=0.1, tolerance={"R": 0.2})
    assert r.across_refusal and r.notices
    assert r.Ts_out == 60.97


@pytest.mark.parametrize("call, error", [
    (lambda: wallheat.solve(25, 0.9, 100, tolerance={"colour": 1}), ValueError),
    (lambda: wallheat.solve(25, 0.9, 100, tolerance={"ambient": -1}), ValueError),
    (lambda: wallheat.solve(25, 0.9, 100, tolerance={"ambient": "x"}), ValueError),
    (lambda: wallheat.solve(25, 0.9, 100, tolerance=[0.5]), TypeError),
    (lambda: wallheat.solve(25, 0.9, 100, answer="classic", tolerance=CLASSIC), ValueError),
    (lambda: wallheat.solve(25, 0.9, 100, answer="classic", units="us"), ValueError),
    (lambda: wallheat.solve(25, 0.9, 100, units="metric"), ValueError),
    (lambda: wallheat.table(25, 0.9, 100, tolerance=CLASSIC, workers=2), TypeError),
])
def test_what_makes_no_sense_is_refused(call, error):
    with pytest.raises(error):
        call()


def test_the_us_units_hold_the_checks():
    r = wallheat.solve(77, 0.9, 212, units="us")
    assert (r.Ts_out, r.Q_total, r.ambient, r.inside) == (141.75, 1331.73, 77, 212)
    assert round(wallheat.solve(77, 0.9, 212, units="us", R=19.873921693897213).R, 4) == 19.8739
    # The same tolerances in °F give the °C ones' figures converted.
    si = wallheat.solve(25, 0.9, 100, tolerance=CLASSIC)
    us = wallheat.solve(77, 0.9, 212, units="us",
                        tolerance={"ambient": 0.9, "emissivity": 0.05, "inside": 1.8})
    assert math.isclose(us.uncertainty["Ts_out"], 1.8 * si.uncertainty["Ts_out"], rel_tol=1e-9)
    assert math.isclose(us.derivatives["Ts_out"]["emissivity"],
                        1.8 * si.derivatives["Ts_out"]["emissivity"], rel_tol=1e-9)
    assert math.isclose(us.derivatives["Q_total"]["inside"],
                        3600 / 1055.05585262 / 1.8 * si.derivatives["Q_total"]["inside"],
                        rel_tol=1e-9)
    assert round(us.interval["Ts_out"][0], 2) == round(59.76082386698 * 1.8 + 32, 2)


def test_pickling_keeps_the_units_and_tolerances():
    import pickle

    r = wallheat.solve(77, 0.9, 212, units="us", R=2.5, tolerance={"inside": 1.8})
    back = pickle.loads(pickle.dumps(r))
    assert (back.Ts_out, back.R, back.uncertainty, back.interval) == (
        r.Ts_out, r.R, r.uncertainty, r.interval)


def test_ufloats_come_back_carrying_the_models_derivatives():
    uncertainties = pytest.importorskip("uncertainties")
    ambient, emissivity, inside = (uncertainties.ufloat(25, 0.5), uncertainties.ufloat(0.9, 0.05),
                                   uncertainties.ufloat(100, 1))
    r = wallheat.solve(ambient, emissivity, inside)
    model = wallheat.solve(25, 0.9, 100, tolerance=CLASSIC)
    assert isinstance(r, wallheat.Measured) and r.ambient is ambient
    for name in ("Ts_out", "Q_total", "share_rad"):
        assert math.isclose(r.values[name].std_dev, model.uncertainty[name], rel_tol=1e-12)
        assert r.values[name].nominal_value == pytest.approx(getattr(model, name), abs=0.005)
        for given, x in (("ambient", ambient), ("emissivity", emissivity), ("inside", inside)):
            assert r.values[name].derivatives[x] == model.derivatives[name][given]
    # Correlated inputs: uncertainties propagates through the model's derivatives.
    a, i = uncertainties.correlated_values([25, 100], [[0.25, 0.4], [0.4, 1]])
    c = wallheat.solve(a, 0.9, i, R=uncertainties.ufloat(0.1, 0.01))
    d = c.derivatives["Ts_out"]
    by_hand = math.sqrt(d["ambient"] ** 2 * 0.25 + d["inside"] ** 2 + 2 * 0.4 * d["ambient"]
                        * d["inside"] + (d["R"] * 0.01) ** 2)
    assert math.isclose(c.Ts_out.std_dev, by_hand, rel_tol=1e-12)
    import pickle

    back = pickle.loads(pickle.dumps(r))
    assert (back.Ts_out.std_dev, back.regime) == (r.Ts_out.std_dev, r.regime)


def test_pint_quantities_go_in_and_come_back():
    pint = pytest.importorskip("pint")
    Q_ = pint.UnitRegistry().Quantity
    r = wallheat.solve(Q_(25, "degC"), 0.9, Q_(373.15, "K"), R=Q_(0.1, "m**2*K/W"))
    assert r.Ts_out.to("degC").magnitude == 60.97
    assert r.Q_total.to("W").magnitude == 390.29
    assert math.isclose(r.Q_total.to("Btu_it/h").magnitude, 1331.73, abs_tol=0.01)
    assert r.h_nc.to("W/(m**2*K)").magnitude == 4.36
    us = wallheat.solve(Q_(77, "degF"), 0.9, Q_(100, "degC"), units="us",
                        R=Q_(3.5, "m**2*K/W"), tolerance={"inside": Q_(1, "delta_degC")})
    assert str(us.Ts_out.units) == "degree_Fahrenheit"
    assert round(us.result.R, 1) == 19.9
    assert math.isclose(us.uncertainty["Ts_out"], 1.8 * wallheat.solve(
        25, 0.9, 100, R=3.5, tolerance={"inside": 1}).uncertainty["Ts_out"], rel_tol=1e-9)


def test_the_module_imports_and_tolerates_without_uncertainties_or_pint():
    script = ("import sys\n"
              "sys.modules['uncertainties'] = sys.modules['pint'] = None\n"
              "import wallheat\n"
              "r = wallheat.solve(25, 0.9, 100, tolerance={'inside': 1})\n"
              "print(round(r.uncertainty['Ts_out'], 3))\n")
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=60, check=True)
    assert done.stdout.strip() == "0.428"
