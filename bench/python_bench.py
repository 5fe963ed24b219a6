#!/usr/bin/python3
"""The Python module's speed: solve_many over distinct one-pass cases, against a plain
Python loop of the model's iteration and flows over a sample of the same cases.

Prints one line of figures per repetition, tab-separated name=value pairs:
  module    cases, cpu_s, wall_s, workers    solve_many over all the cases
  loop      cases, cpu_s                     the plain-Python loop over the sample
Usage: python_bench.py [CASES] [LOOP_CASES] [REPETITIONS]; PYTHONPATH at the built module.
"""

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


def shown(x, places):
    return round(x, places)


def plain_python_case(ambient, emissivity, inside):
    """The iteration and the flows of src/model/wall.cpp, pass for pass, in plain Python."""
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
            t2cal = shown(t2cal, 2)
            q_conv = max(shown(hnc * (t2cal - tinf), 2), 0)
            q_rad = max(shown(hrad * (t2cal - tinf), 2), 0)
            q_cond = shown(q_conv / nu, 2)
            total = q_conv + q_rad + q_cond
            return (shown(t2cal - KELVIN, 2), shown(total, 2), q_cond, q_conv, q_rad,
                    shown(q_cond / total, 4), shown(q_conv / total, 4), shown(q_rad / total, 4),
                    shown(hnc, 2), shown(hrad, 2), passes)
        t2 = (t2 + t2cal) / 2
    raise RuntimeError("did not settle")


def main():
    cases = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    loop_cases = int(sys.argv[2]) if len(sys.argv) > 2 else 20_000
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    ambient, emissivity, inside = one_pass_cases(cases)

    check = wallheat.solve_many(ambient, emissivity, inside)
    if (check["passes"] != 1).any() or (check["reason"] != -1).any():
        sys.exit("python_bench: the cases are not all one-pass successes")
    sample = [(float(a), float(e), float(t))
              for a, e, t in zip(ambient[:loop_cases], emissivity[:loop_cases],
                                 inside[:loop_cases])]
    loop = [plain_python_case(*case) for case in sample]
    if [row[0] for row in loop] != check["Ts_out"][:loop_cases].tolist():
        sys.exit("python_bench: the plain-Python loop is not the model: Ts_out differs")
    del check

    for _ in range(repetitions):
        for workers in (1, 2):
            cpu, wall = time.process_time(), time.perf_counter()
            columns = wallheat.solve_many(ambient, emissivity, inside, workers=workers)
            cpu, wall = time.process_time() - cpu, time.perf_counter() - wall
            del columns
            print(f"module\tcases={cases}\tcpu_s={cpu:.6f}\twall_s={wall:.6f}\tworkers={workers}")
        cpu = time.process_time()
        for case in sample:
            plain_python_case(*case)
        cpu = time.process_time() - cpu
        print(f"loop\tcases={loop_cases}\tcpu_s={cpu:.6f}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
