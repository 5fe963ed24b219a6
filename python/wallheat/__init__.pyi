"""The heat a plane wall loses from its outside surface to still air."""

import enum
from collections.abc import Iterable, Iterator
from typing import Any, Union

import numpy
import numpy.typing

# A number, or an entry's text read as the window reads it.
Entry = Union[str, bytes, int, float]
Entries = Union[Entry, numpy.typing.ArrayLike]
Columns = dict[str, numpy.ndarray[Any, Any]]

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

def solve(ambient: Entry, emissivity: Entry, inside: Entry) -> Result:
    """One case as the window's SOLVE solves it; raises SolveAbort without an answer."""

def solve_many(
    ambient: Entries,
    emissivity: Entries,
    inside: Entries,
    *,
    workers: int = 1,
    texts: bool = False,
    fields: Iterable[str] | None = None,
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
) -> Any:
    """The columns of solve_many() as a pandas DataFrame, one row per case."""

def find(
    name: str,
    /,
    *,
    range: tuple[Entry, Entry] | None = None,
    **given: Entry,
) -> Any:
    """Every value of `name` in `range` where a figure of the balance answer meets a target."""
