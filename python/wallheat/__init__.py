from wallheat._wallheat import (
    AbortReason,
    Result,
    SolveAbort,
    __doc__,
    __version__,
    find,
    solve,
    solve_iter,
    solve_many,
    table,
)

__all__ = [
    "AbortReason",
    "Result",
    "SolveAbort",
    "find",
    "solve",
    "solve_iter",
    "solve_many",
    "table",
]
