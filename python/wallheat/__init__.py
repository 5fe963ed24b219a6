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
    solve,
    solve_iter,
    solve_many,
    table,
)

__all__ = [
    "AbortReason",
    "BalanceAbort",
    "BalanceReason",
    "BalanceResult",
    "Result",
    "SolveAbort",
    "find",
    "solve",
    "solve_iter",
    "solve_many",
    "table",
]
