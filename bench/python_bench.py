#!/usr/bin/python3
"""The Python module's speed against the same work written in Python: solve_many over
distinct one-pass building cases, numbers only and with its sentences, against a numpy-
vectorised implementation and a plain-Python loop of the model's iteration (with its pass
count), flows, shares, coefficients and balance search, each checked against the module
on the same cases before it is timed.

Prints one line of figures per repetition, tab-separated name=value pairs:
  module    cases, cpu_s, wall_s, workers, texts, load
                                                    solve_many over all the cases, with the
                                                    one-minute load average before the call
  numpy     cases, cpu_s                            the numpy implementation over them all
  loop      cases, cpu_s                            the plain-Python loop over the sample
Usage: python_bench.py [CASES] [LOOP_CASES] [REPETITIONS]; PYTHONPATH at the built module.
"""

import math
import os
import sys
import time

import numpy as np

import wallheat


def one_pass_cases(n):
    """Distinct one-pass cases as bench/batch_bench.cpp makes them, each a decimal's double."""
    i = np.arange(n)
    ambient = (200 + 10 * (i % 10) + i % 7) / 10  # 20.0 to 29.6 °C
    emissivity = (5 + i % 5) / 10  # 0.5 to 0.9
    inside = (9000 + 100 * (i % 20) + i % 100) / 100  # 90.00 to 109.99 °C
    return ambient, emissivity, inside


# The model's data, as src/model/wall_constants.h holds it.
KELVIN = 273
NU_SQUARED = (1.623 * 1e-5) * (1.623 * 1e-5)
SIGMA = 5.67 * 1e-8
BALANCE_TOLERANCE = 1e-6
RESULTS = ("Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
           "share_rad", "h_nc", "h_rad", "passes", "Q_wall")
BALANCE = ("Ts_balance", "Q_balance")


def loss_python(ts, tinf, emissivity):
    """What a surface at ts gives off, the correlations evaluated at ts."""
    ra = abs(((10 / ((ts + tinf) / 2)) * (ts - tinf)) / NU_SQUARED * 0.71)
    nu = 0.59 * math.sqrt(math.sqrt(ra)) if 1e4 < ra < 1e9 else (
        0.1 * ra ** (1 / 3) if 1e9 < ra < 1e13 else 0.0)
    hrad = ((emissivity * SIGMA) * (ts * ts + tinf * tinf)) * (ts + tinf)
    return (0.03 + nu * 0.03 + hrad) * (ts - tinf)


def balance_python(tinf, tin, emissivity):
    """Where the wall's balance closes, by the Illinois method between the air and the inside."""
    f = lambda ts: (tin - ts) / 0.1 - loss_python(ts, tinf, emissivity)  # noqa: E731
    a, b = tinf, tin
    fa, fb = f(a), f(b)
    side, c = 0, a
    while abs(b - a) > BALANCE_TOLERANCE:
        c = (a * fb - b * fa) / (fb - fa)
        fc = f(c)
        if fc == 0:
            break
        if (fc > 0) == (fb > 0):
            b, fb = c, fc
            if side == -1:
                fa /= 2
            side = -1
        else:
            a, fa = c, fc
            if side == 1:
                fb /= 2
            side = 1
    return round(c - KELVIN, 2), round((tin - c) / 0.1, 2)


def plain_python_case(ambient, emissivity, inside):
    """The iteration, flows, shares and coefficients of src/model, and the balance, in Python."""
    t2 = 2 * ambient + KELVIN
    tinf = ambient + KELVIN
    tin = inside + KELVIN
    nu = 0.0
    for passes in range(1, 100_001):
        tf = (t2 + tinf) / 2
        beta = 1 / tf
        gr = ((10 * beta) * (t2 - tinf)) / NU_SQUARED
        ra = gr * 0.71
        if 1e4 < ra < 1e9:
            nu = 0.59 * ra**0.25
        elif 1e9 < ra < 1e13:
            nu = 0.1 * ra**0.3333333333333333
        hnc = nu * 0.03
        hrad = (((emissivity * 5.67) * 1e-8) * (t2 * t2 + tinf * tinf)) * (t2 + tinf)
        rhs = (0.03 + hnc) * (t2 - tinf) + hrad * (t2 - tinf)
        t2cal = ((-1.0 * rhs) * 0.1) + tin
        if (t2 - t2cal) / t2 < 0.05:
            t2cal = round(t2cal, 2)
            q_conv = max(round(hnc * (t2cal - tinf), 2), 0)
            q_rad = max(round(hrad * (t2cal - tinf), 2), 0)
            q_cond = round(q_conv / nu, 2)
            total = q_conv + q_rad + q_cond
            return (round(t2cal - KELVIN, 2), round(total, 2), q_cond, q_conv, q_rad,
                    round(q_cond / total, 4), round(q_conv / total, 4), round(q_rad / total, 4),
                    round(hnc, 2), round(hrad, 2), passes, round((tin - t2cal) / 0.1, 2),
                    *balance_python(tinf, tin, emissivity))
        t2 = (t2 + t2cal) / 2
    raise RuntimeError("did not settle")


def loss_numpy(ts, tinf, emissivity):
    ra = np.abs(((10 / ((ts + tinf) / 2)) * (ts - tinf)) / NU_SQUARED * 0.71)
    nu = np.where((ra > 1e4) & (ra < 1e9), 0.59 * np.sqrt(np.sqrt(ra)),
                  np.where((ra > 1e9) & (ra < 1e13), 0.1 * np.cbrt(ra), 0.0))
    hrad = ((emissivity * SIGMA) * (ts * ts + tinf * tinf)) * (ts + tinf)
    return (0.03 + nu * 0.03 + hrad) * (ts - tinf)


def balance_numpy(tinf, tin, emissivity):
    """The Illinois method on every case at once, each stopping when its bracket is closed."""
    f = lambda ts, k: (tin[k] - ts) / 0.1 - loss_numpy(ts, tinf[k], emissivity[k])  # noqa: E731
    a, b = tinf.copy(), tin.copy()
    every = np.arange(len(a))
    fa, fb = f(a, every), f(b, every)
    side = np.zeros(len(a), dtype=np.int8)
    c = a.copy()
    open_ = every[np.abs(b - a) > BALANCE_TOLERANCE]
    while open_.size:
        ak, bk, fak, fbk = a[open_], b[open_], fa[open_], fb[open_]
        ck = (ak * fbk - bk * fak) / (fbk - fak)
        fck = f(ck, open_)
        c[open_] = ck
        same = (fck > 0) == (fbk > 0)
        moved_b, moved_a = open_[same], open_[~same]
        b[moved_b], fb[moved_b] = ck[same], fck[same]
        fa[moved_b[side[moved_b] == -1]] /= 2
        side[moved_b] = -1
        a[moved_a], fa[moved_a] = ck[~same], fck[~same]
        fb[moved_a[side[moved_a] == 1]] /= 2
        side[moved_a] = 1
        open_ = open_[(np.abs(b[open_] - a[open_]) > BALANCE_TOLERANCE) & (fck != 0)]
    return np.round(c - KELVIN, 2), np.round((tin - c) / 0.1, 2)


def numpy_cases(ambient, emissivity, inside):
    """The same work vectorised: every case iterates until its own pass meets the test."""
    n = len(ambient)
    tinf = ambient + KELVIN
    tin = inside + KELVIN
    t2 = 2 * ambient + KELVIN
    nu = np.zeros(n)
    t2cal, hnc, hrad = np.empty(n), np.empty(n), np.empty(n)
    passes = np.zeros(n, dtype=np.int32)
    active = np.arange(n)
    for p in range(1, 100_001):
        if not active.size:
            break
        ta, ti, ea = t2[active], tinf[active], emissivity[active]
        ra = (((10 * (1 / ((ta + ti) / 2))) * (ta - ti)) / NU_SQUARED) * 0.71
        nua = np.where((ra > 1e4) & (ra < 1e9), 0.59 * ra**0.25,
                       np.where((ra > 1e9) & (ra < 1e13), 0.1 * ra**0.3333333333333333,
                                nu[active]))
        ha = nua * 0.03
        hr = (((ea * 5.67) * 1e-8) * (ta * ta + ti * ti)) * (ta + ti)
        cal = ((-1.0 * ((0.03 + ha) * (ta - ti) + hr * (ta - ti))) * 0.1) + tin[active]
        done = (ta - cal) / ta < 0.05
        k = active[done]
        t2cal[k], hnc[k], hrad[k], passes[k] = cal[done], ha[done], hr[done], p
        nu[active] = nua
        t2[active] = (ta + cal) / 2
        active = active[~done]
    t2cal = np.round(t2cal, 2)
    q_conv = np.maximum(np.round(hnc * (t2cal - tinf), 2), 0)
    q_rad = np.maximum(np.round(hrad * (t2cal - tinf), 2), 0)
    q_cond = np.round(q_conv / nu, 2)
    total = q_conv + q_rad + q_cond
    ts_balance, q_balance = balance_numpy(tinf, tin, emissivity)
    return dict(zip(RESULTS + BALANCE, (
        np.round(t2cal - KELVIN, 2), np.round(total, 2), q_cond, q_conv, q_rad,
        np.round(q_cond / total, 4), np.round(q_conv / total, 4), np.round(q_rad / total, 4),
        np.round(hnc, 2), np.round(hrad, 2), passes, np.round((tin - t2cal) / 0.1, 2),
        ts_balance, q_balance)))


def check(name, got, module):
    """The results to the last bit; where the balance closes, to its 2 places' last step."""
    for column in RESULTS:
        mismatches = int(np.sum(np.asarray(got[column]) != module[column]))
        if mismatches:
            sys.exit(f"python_bench: the {name} is not the model: {column} differs in "
                     f"{mismatches} cases")
    for column in BALANCE:
        off = float(np.max(np.abs(np.asarray(got[column]) - module[column])))
        if off > 0.0100001:
            sys.exit(f"python_bench: the {name}'s balance is not the model's: {column} off by {off}")


def timed(work):
    cpu, wall = time.process_time(), time.perf_counter()
    work()
    return time.process_time() - cpu, time.perf_counter() - wall


def main():
    cases = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    loop_cases = int(sys.argv[2]) if len(sys.argv) > 2 else 20_000
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    ambient, emissivity, inside = one_pass_cases(cases)

    module = wallheat.solve_many(ambient, emissivity, inside)
    if (module["passes"] != 1).any() or (module["reason"] != -1).any():
        sys.exit("python_bench: the cases are not all one-pass successes")
    check("numpy implementation", numpy_cases(ambient, emissivity, inside), module)
    sample = list(zip(ambient[:loop_cases].tolist(), emissivity[:loop_cases].tolist(),
                      inside[:loop_cases].tolist()))
    loop = list(zip(*(plain_python_case(*case) for case in sample)))
    check("plain-Python loop", dict(zip(RESULTS + BALANCE, loop)),
          {name: column[:loop_cases] for name, column in module.items()})
    del module, loop

    for _ in range(repetitions):
        for workers, texts in ((1, False), (1, True), (2, False), (4, False), (1, False)):
            load = os.getloadavg()[0]
            cpu, wall = timed(lambda: wallheat.solve_many(ambient, emissivity, inside,
                                                          workers=workers, texts=texts))
            print(f"module\tcases={cases}\tcpu_s={cpu:.6f}\twall_s={wall:.6f}\t"
                  f"workers={workers}\ttexts={int(texts)}\tload={load:.1f}")
        cpu, _ = timed(lambda: numpy_cases(ambient, emissivity, inside))
        print(f"numpy\tcases={cases}\tcpu_s={cpu:.6f}")
        cpu, _ = timed(lambda: [plain_python_case(*case) for case in sample])
        print(f"loop\tcases={loop_cases}\tcpu_s={cpu:.6f}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
