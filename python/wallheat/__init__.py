from typing import Any as _Any

import numpy as _numpy

from wallheat import _wallheat
from wallheat._wallheat import (
    AbortReason,
    BalanceAbort,
    BalanceReason,
    BalanceResult,
    Result,
    SolveAbort,
    __doc__,
    __version__,
    find,
    solve_iter,
    solve_many,
)

__all__ = [
    "AbortReason",
    "BalanceAbort",
    "BalanceReason",
    "BalanceResult",
    "Measured",
    "Result",
    "SolveAbort",
    "find",
    "solve",
    "solve_iter",
    "solve_many",
    "table",
]

_INPUTS = ("ambient", "emissivity", "inside")
_FIGURES = ("R", "L", "g", "k_air", "nu", "Pr", "T_surr", "area", "offset")
_RESULTS = ("Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad",
            "share_cond", "share_conv", "share_rad", "h_nc", "h_rad")

# The unit pint reads each input, figure and result in, by system: what the model takes.
_TEMPERATURE = {"si": "degC", "us": "degF"}
_PINT_UNITS = {
    "si": {"emissivity": "", "Pr": "", "R": "m**2*K/W", "L": "m", "g": "m/s**2",
           "k_air": "W/(m*K)", "nu": "m**2/s", "area": "m**2", "offset": "K",
           "Q": "W", "share": "", "h": "W/(m**2*K)"},
    "us": {"emissivity": "", "Pr": "", "R": "h*ft**2*delta_degF/Btu_it", "L": "ft",
           "g": "ft/s**2", "k_air": "Btu_it/(h*ft*delta_degF)", "nu": "ft**2/s", "area": "ft**2",
           "offset": "K", "Q": "Btu_it/h", "share": "", "h": "Btu_it/(h*ft**2*delta_degF)"},
}


def _from(value: _Any, package: str) -> bool:
    return type(value).__module__.split(".")[0] == package


def _pint_unit(name: str, system: str, difference: bool = False) -> str:
    if name in ("ambient", "inside", "T_surr", "Ts_out"):
        return ("delta_" if difference else "") + _TEMPERATURE[system]
    for prefix in ("Q", "share", "h"):
        if name.startswith(prefix + "_"):
            return _PINT_UNITS[system][prefix]
    return _PINT_UNITS[system][name]


class Measured:
    """A BalanceResult whose inputs, figures and results are what the case was given as:
    uncertainties' ufloats carrying the model's derivatives, or pint Quantities. Every other
    attribute is the plain result's, which `result` holds."""

    def __init__(self, result: BalanceResult, values: dict[str, _Any]) -> None:
        self.result = result
        self.values = values

    def __getattr__(self, name: str) -> _Any:
        values = self.__dict__.get("values", {})
        if name in values:
            return values[name]
        if "result" not in self.__dict__:  # while unpickled or copied
            raise AttributeError(name)
        return getattr(self.__dict__["result"], name)

    def __repr__(self) -> str:
        shown = ", ".join(f"{name}={self.values[name]!r}" for name in _RESULTS)
        return f"wallheat.Measured({shown})"


def _solve_ufloats(given: dict[str, _Any], tolerance: _Any, kwargs: dict[str, _Any]) -> Measured:
    from uncertainties.core import AffineScalarFunc, LinearCombination

    uncertain = {n: v for n, v in given.items() if _from(v, "uncertainties")}
    tolerances = dict(tolerance or {})
    for name, value in uncertain.items():
        tolerances[name] = value.std_dev
    plain = {n: (v.nominal_value if n in uncertain else v) for n, v in given.items()}
    result = _wallheat.solve(plain.pop("ambient"), plain.pop("emissivity"), plain.pop("inside"),
                             tolerance=tolerances, **plain, **kwargs)
    values = dict(uncertain)
    for name in _RESULTS:
        slopes = result.derivatives[name]
        parts = [(slopes[n], v._linear_part) for n, v in uncertain.items() if n in slopes]
        values[name] = AffineScalarFunc(result._exact[name], LinearCombination(parts))
    return Measured(result, values)


def _solve_quantities(given: dict[str, _Any], tolerance: _Any, kwargs: dict[str, _Any]) -> Measured:
    import pint

    kwargs.setdefault("answer", "balance")
    system = kwargs.get("units") or "si"
    registry = next(v for v in given.values() if _from(v, "pint"))._REGISTRY
    plain = {n: (v.to(_pint_unit(n, system)).magnitude if _from(v, "pint") else v)
             for n, v in given.items()}
    if tolerance is not None:
        tolerance = {n: (v.to(_pint_unit(n, system, True)).magnitude
                         if isinstance(v, pint.Quantity) else v) for n, v in tolerance.items()}
    result = _wallheat.solve(plain.pop("ambient"), plain.pop("emissivity"), plain.pop("inside"),
                             tolerance=tolerance, **plain, **kwargs)
    values = {n: v for n, v in given.items() if _from(v, "pint")}
    for name in _RESULTS:
        values[name] = registry.Quantity(getattr(result, name), _pint_unit(name, system))
    return Measured(result, values)


def solve(ambient: _Any, emissivity: _Any, inside: _Any, *, tolerance: _Any = None,
          **kwargs: _Any) -> _Any:
    given = {"ambient": ambient, "emissivity": emissivity, "inside": inside}
    given.update({n: kwargs.pop(n) for n in _FIGURES if n in kwargs})
    if any(_from(v, "uncertainties") for v in given.values()):
        return _solve_ufloats(given, tolerance, kwargs)
    if any(_from(v, "pint") for v in given.values()):
        return _solve_quantities(given, tolerance, kwargs)
    return _wallheat.solve(ambient, emissivity, inside, tolerance=tolerance, **_given_figures(given),
                           **kwargs)


def _given_figures(given: dict[str, _Any]) -> dict[str, _Any]:
    return {n: v for n, v in given.items() if n not in _INPUTS}


solve.__doc__ = _wallheat.solve.__doc__ + """

Entries and figures given as uncertainties' ufloats are held at their nominal values with
their standard deviations as tolerances, and the result is a Measured whose figures are
ufloats carrying the model's derivatives by those inputs; given as pint Quantities, they are
converted to the units the model takes (units="us": the us ones) and the figures come back as
Quantities."""


def table(ambient: _Any, emissivity: _Any, inside: _Any, *, tolerance: _Any = None,
          interval: bool = False, units: _Any = None, **kwargs: _Any) -> _Any:
    if tolerance is None and units is None:
        return _wallheat.table(ambient, emissivity, inside, **kwargs)
    for name in ("workers", "texts", "fields"):
        if name in kwargs:
            raise TypeError(f"table() takes no {name}= with tolerance= or units=")
    import pandas

    answer = kwargs.pop("answer", None)
    layers = kwargs.pop("layers", None)
    figures = {n: kwargs.pop(n) for n in _FIGURES if n in kwargs and kwargs[n] is not None}
    if kwargs:
        raise TypeError(f"table() got an unexpected keyword argument '{next(iter(kwargs))}'")
    named = {"ambient": ambient, "emissivity": emissivity, "inside": inside, **figures}
    index = next((v.index for v in named.values() if isinstance(v, pandas.Series)), None)
    arrays = _numpy.broadcast_arrays(*(_numpy.asarray(v, dtype=object) for v in named.values()))
    cases = {n: a.ravel() for n, a in zip(named, arrays)}
    count = len(cases["ambient"])
    nan = float("nan")
    names = list(named)
    for name in _RESULTS:
        names += [name, "u_" + name] + (["min_" + name, "max_" + name] if interval else [])
    names += ["Ra", "regime", "notice", "error", "reason"]
    columns: dict[str, list[_Any]] = {name: [] for name in names}
    for k in range(count):
        case = {n: c[k] for n, c in cases.items()}
        for name in named:
            try:
                columns[name].append(float(case[name]))
            except (TypeError, ValueError):
                columns[name].append(nan)
        try:
            r = _wallheat.solve(case.pop("ambient"), case.pop("emissivity"), case.pop("inside"),
                                answer=answer, tolerance=tolerance, interval=interval,
                                units=units, layers=layers, **case)
        except BalanceAbort as abort:
            for name in names[len(named):-5]:
                columns[name].append(nan)
            for name, value in (("Ra", nan), ("regime", ""), ("notice", ""),
                                ("error", abort.message), ("reason", int(abort.reason))):
                columns[name].append(value)
            continue
        spread = r._spread_columns or {}
        for name in _RESULTS:
            columns[name].append(getattr(r, name))
            for prefix in ("u_", "min_", "max_"):
                if prefix + name in columns:
                    columns[prefix + name].append(spread.get(prefix + name, nan))
        for name, value in (("Ra", r.Ra), ("regime", r.regime), ("notice", " ".join(r.notices)),
                            ("error", ""), ("reason", -1)):
            columns[name].append(value)
    return pandas.DataFrame(columns, index=index)


table.__doc__ = _wallheat.table.__doc__ + """

tolerance= (implies the balance answer) adds u_NAME after each figure, and with interval=True
min_NAME and max_NAME, as --tolerance and --interval do; units="us" gives the entries, figures
and columns in the us units of --units us. Either solves case by case."""
