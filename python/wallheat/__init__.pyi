"""The heat a plane wall loses from its outside surface to still air."""

import enum
from collections.abc import Iterable, Iterator
from typing import Any, Literal, Union, overload

import numpy
import numpy.typing

# A number, or an entry's text read as the window reads it.
Entry = Union[str, bytes, int, float]
Entries = Union[Entry, numpy.typing.ArrayLike]
Columns = dict[str, numpy.ndarray[Any, Any]]
# A figure of the wall and air: one value for solve(), values that broadcast for the others.
Figure = Union[Entry, None]
Figures = Union[Entry, numpy.typing.ArrayLike, None]
# A wall's layers: (thickness m, conductivity W/m·K), outside in.
Layers = Iterable[tuple[Entry, Entry]]
# ± absolute tolerances by the names of --tolerance: ambient, emissivity, inside, the figures.
Tolerances = dict[str, Union[Entry, Any]]
# The systems of units of --units.
Units = Literal["si", "us"]

__version__: str

class AbortReason(enum.IntEnum):
    """Why a case has no answer; the values are the C++ model's, in its order."""

    EntryNotANumber = 0
    EntryNotFinite = 1
    FilmTemperatureZero = 2
    AssumedTemperatureZero = 3
    SquareTooLarge = 4
    NoConvectionCorrelation = 5
    DidNotSettle = 6
    BelowAbsoluteZero = 7
    FlowOutOfRange = 8
    SurfaceOutOfRange = 9

class SolveAbort(ValueError):
    """A case without an answer."""

    reason: AbortReason
    message: str
    Ts_balance: float | None
    Q_balance: float | None

class BalanceReason(enum.IntEnum):
    """Why a case has no answer where the wall's energy balance closes."""

    EntryNotANumber = 0
    EntryNotFinite = 1
    FigureRefused = 2
    AirAtOrBelowZeroK = 3
    InsideAtOrBelowZeroK = 4
    NoClosing = 5
    Unevaluable = 6

class BalanceAbort(ValueError):
    """A case without an answer where the balance closes, or a figure that makes no sense."""

    reason: BalanceReason
    message: str

class BalanceResult:
    """One case answered where the wall's energy balance closes."""

    @property
    def ambient(self) -> float: ...
    @property
    def emissivity(self) -> float: ...
    @property
    def inside(self) -> float: ...
    @property
    def R(self) -> float: ...
    @property
    def L(self) -> float: ...
    @property
    def g(self) -> float: ...
    @property
    def k_air(self) -> float: ...
    @property
    def nu(self) -> float: ...
    @property
    def Pr(self) -> float: ...
    @property
    def T_surr(self) -> float | None: ...
    @property
    def area(self) -> float: ...
    @property
    def offset(self) -> float: ...
    @property
    def Ts_out(self) -> float: ...
    @property
    def Q_total(self) -> float: ...
    @property
    def Q_cond(self) -> float: ...
    @property
    def Q_conv(self) -> float: ...
    @property
    def Q_rad(self) -> float: ...
    @property
    def share_cond(self) -> float: ...
    @property
    def share_conv(self) -> float: ...
    @property
    def share_rad(self) -> float: ...
    @property
    def h_nc(self) -> float: ...
    @property
    def h_rad(self) -> float: ...
    @property
    def Ra(self) -> float: ...
    @property
    def regime(self) -> str: ...
    @property
    def notices(self) -> list[str]: ...
    @property
    def texts(self) -> dict[str, str]: ...
    @property
    def tolerance(self) -> dict[str, float] | None:
        """The ± tolerances answered with, by input, in the result's units; None without."""
    @property
    def uncertainty(self) -> dict[str, float] | None:
        """uncertainty["Ts_out"]: each figure's first-order uncertainty, exact."""
    @property
    def derivatives(self) -> dict[str, dict[str, float]] | None:
        """derivatives["Ts_out"]["emissivity"]: ∂figure/∂input by each toleranced input."""
    @property
    def shares(self) -> dict[str, dict[str, float]] | None:
        """shares["Ts_out"]["inside"]: each input's part of the figure's squared uncertainty."""
    @property
    def interval(self) -> dict[str, tuple[float, float]] | None:
        """interval["Ts_out"] == (least, greatest) over the box; None with interval=False."""
    @property
    def across_seam(self) -> bool:
        """The box crosses the correlations' seam: a first-order figure does not hold."""
    @property
    def across_refusal(self) -> bool:
        """A point of the box has no answer: the interval covers those that have one."""

class Measured:
    """A BalanceResult whose entries, figures and results are ufloats carrying the model's
    derivatives, or pint Quantities, as the case was given; other attributes are `result`'s."""

    result: BalanceResult
    values: dict[str, Any]
    def __init__(self, result: BalanceResult, values: dict[str, Any]) -> None: ...
    def __getattr__(self, name: str) -> Any: ...

class Result:
    """One solved case: its results as the window shows them."""

    @property
    def ambient(self) -> float: ...
    @property
    def emissivity(self) -> float: ...
    @property
    def inside(self) -> float: ...
    @property
    def Ts_out(self) -> float: ...
    @property
    def Q_total(self) -> float: ...
    @property
    def Q_cond(self) -> float: ...
    @property
    def Q_conv(self) -> float: ...
    @property
    def Q_rad(self) -> float: ...
    @property
    def share_cond(self) -> float: ...
    @property
    def share_conv(self) -> float: ...
    @property
    def share_rad(self) -> float: ...
    @property
    def h_nc(self) -> float: ...
    @property
    def h_rad(self) -> float: ...
    @property
    def passes(self) -> int: ...
    @property
    def Q_wall(self) -> float | None: ...
    @property
    def Ts_balance(self) -> float | None: ...
    @property
    def Q_balance(self) -> float | None: ...
    @property
    def notices(self) -> list[str]: ...
    @property
    def texts(self) -> dict[str, str]: ...

@overload
def solve(
    ambient: Entry, emissivity: Entry, inside: Entry, *, answer: Literal["classic"] = ...
) -> Result:
    """One case as the window's SOLVE solves it; raises SolveAbort without an answer."""

@overload
def solve(
    ambient: Entry,
    emissivity: Entry,
    inside: Entry,
    *,
    answer: Literal["balance"],
    R: Figure = None,
    L: Figure = None,
    g: Figure = None,
    k_air: Figure = None,
    nu: Figure = None,
    Pr: Figure = None,
    T_surr: Figure = None,
    area: Figure = None,
    offset: Figure = None,
    layers: Layers | None = None,
    tolerance: Tolerances | None = None,
    interval: bool = True,
    units: Units | None = None,
) -> BalanceResult:
    """One case where the balance closes; raises BalanceAbort without an answer."""

@overload
def solve(
    ambient: Entry,
    emissivity: Entry,
    inside: Entry,
    *,
    tolerance: Tolerances,
    interval: bool = True,
    units: Units | None = None,
    answer: Literal["balance"] | None = None,
    R: Figure = None,
    L: Figure = None,
    g: Figure = None,
    k_air: Figure = None,
    nu: Figure = None,
    Pr: Figure = None,
    T_surr: Figure = None,
    area: Figure = None,
    offset: Figure = None,
    layers: Layers | None = None,
) -> BalanceResult:
    """What ± tolerances do to the balance answer, which they imply."""

@overload
def solve(
    ambient: Entry,
    emissivity: Entry,
    inside: Entry,
    *,
    units: Units,
    answer: Literal["balance"] | None = None,
    R: Figure = None,
    L: Figure = None,
    g: Figure = None,
    k_air: Figure = None,
    nu: Figure = None,
    Pr: Figure = None,
    T_surr: Figure = None,
    area: Figure = None,
    offset: Figure = None,
    layers: Layers | None = None,
) -> BalanceResult:
    """The balance answer, which units imply, in the units named."""

@overload
def solve(
    ambient: Entry,
    emissivity: Entry,
    inside: Entry,
    *,
    answer: str,
    R: Figure = None,
    L: Figure = None,
    g: Figure = None,
    k_air: Figure = None,
    nu: Figure = None,
    Pr: Figure = None,
    T_surr: Figure = None,
    area: Figure = None,
    offset: Figure = None,
    layers: Layers | None = None,
    tolerance: Tolerances | None = None,
    interval: bool = True,
    units: Units | None = None,
) -> Result | BalanceResult:
    """One case by the answer named: "classic" or "balance"."""

@overload
def solve(
    ambient: Any,
    emissivity: Any,
    inside: Any,
    *,
    answer: str | None = None,
    tolerance: Tolerances | None = None,
    interval: bool = True,
    units: Units | None = None,
    **figures: Any,
) -> Any:
    """Entries or figures given as ufloats or pint Quantities give a Measured."""

def solve_many(
    ambient: Entries,
    emissivity: Entries,
    inside: Entries,
    *,
    workers: int = 1,
    texts: bool = False,
    fields: Iterable[str] | None = None,
    answer: Literal["classic", "balance"] = "classic",
    R: Figures = None,
    L: Figures = None,
    g: Figures = None,
    k_air: Figures = None,
    nu: Figures = None,
    Pr: Figures = None,
    T_surr: Figures = None,
    area: Figures = None,
    offset: Figures = None,
    layers: Layers | None = None,
) -> Columns:
    """Every case of three array-likes that broadcast; one array per batch column."""

def solve_iter(
    ambient: Entries,
    emissivity: Entries,
    inside: Entries,
    *,
    chunk: int = 100000,
    workers: int = 1,
    texts: bool = False,
    fields: Iterable[str] | None = None,
    answer: Literal["classic", "balance"] = "classic",
    R: Figures = None,
    L: Figures = None,
    g: Figures = None,
    k_air: Figures = None,
    nu: Figures = None,
    Pr: Figures = None,
    T_surr: Figures = None,
    area: Figures = None,
    offset: Figures = None,
    layers: Layers | None = None,
) -> Iterator[Columns]:
    """The cases of solve_many(), chunk by chunk, as one-dimensional arrays."""

def table(
    ambient: Entries,
    emissivity: Entries,
    inside: Entries,
    *,
    workers: int = 1,
    texts: bool = False,
    fields: Iterable[str] | None = None,
    answer: Literal["classic", "balance"] = "classic",
    R: Figures = None,
    L: Figures = None,
    g: Figures = None,
    k_air: Figures = None,
    nu: Figures = None,
    Pr: Figures = None,
    T_surr: Figures = None,
    area: Figures = None,
    offset: Figures = None,
    layers: Layers | None = None,
    tolerance: Tolerances | None = None,
    interval: bool = False,
    units: Units | None = None,
) -> Any:
    """The columns of solve_many() as a pandas DataFrame, one row per case; tolerance= adds
    u_NAME (interval=True min_NAME, max_NAME) as --tolerance does."""

def find(
    name: str,
    /,
    *,
    range: tuple[Entry, Entry] | None = None,
    **given: Entry,
) -> Any:
    """Every value of `name` in `range` where a figure of the balance answer meets a target."""
