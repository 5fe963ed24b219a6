"""One case: the figures the program gives, the reasons it refuses, what it accepts."""

import ast
import inspect
import math
import pathlib
import re

import pytest

import wallheat


def test_one_pass_case_far_from_the_balance():
    r = wallheat.solve(25, 0.9, 100)
    assert (r.Ts_out, r.Q_total, r.passes) == (74.91, 500.81, 1)
    assert (r.Q_wall, r.Ts_balance, r.Q_balance) == (250.9, 60.97, 390.29)
    assert r.texts["Q_total"] == "500.81" and r.texts["Q_balance"] == "390.29"
    assert r.notices == [
        "The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W and "
        "the surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with "
        "390.29 W."
    ]
    assert (r.ambient, r.emissivity, r.inside) == (25.0, 0.9, 100.0)


def test_two_pass_case_close_to_the_balance():
    r = wallheat.solve("20", "0.8", "40")
    assert (r.Ts_out, r.passes, r.Ts_balance, r.Q_balance) == (31.11, 2, 31.19, 88.09)
    assert r.notices == []


def test_a_refused_case_says_where_the_balance_closes():
    with pytest.raises(wallheat.SolveAbort) as raised:
        wallheat.solve(-10, 0.9, 20)
    e = raised.value
    assert e.reason is wallheat.AbortReason.NoConvectionCorrelation
    assert (e.Ts_balance, e.Q_balance) == (6.96, 130.39)
    assert e.message.endswith(
        "; the wall's energy balance closes at 6.96 °C with 130.39 W through the wall."
    )
    assert isinstance(e, ValueError)


def test_an_entry_that_is_no_number_has_no_balance():
    with pytest.raises(wallheat.SolveAbort) as raised:
        wallheat.solve("25 °C", 0.9, 100)
    assert raised.value.reason is wallheat.AbortReason.EntryNotANumber
    assert (raised.value.Ts_balance, raised.value.Q_balance) == (None, None)


@pytest.mark.parametrize(
    "entries, flow_text",
    [
        ((0.001, 0.9, 0), "-0.0"),  # flows rounded to zero from below keep their sign
        ((25, 0.9, 10), "0"),  # clamped flows are the whole-number zero
    ],
)
def test_zeros_keep_their_kind(entries, flow_text):
    r = wallheat.solve(*entries)
    for name in ("Q_conv", "Q_rad"):
        assert r.texts[name] == flow_text
        assert getattr(r, name) == 0
        assert math.copysign(1, getattr(r, name)) == (-1 if flow_text == "-0.0" else 1)


def enumerators(header):
    """The enumerators of model::AbortReason, in order, from its header."""
    body = re.search(r"enum class AbortReason \{(.*?)\};", header.read_text(), re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    return [name.strip() for name in body.split(",") if name.strip()]


def test_the_reasons_are_the_models(source_dir):
    names = enumerators(source_dir / "src/model/solve_abort.h")
    assert len(names) >= 10
    assert [(m.name, m.value) for m in wallheat.AbortReason] == list(
        zip(names, range(len(names)))
    )


@pytest.mark.parametrize(
    "entries, reason",
    [
        ((25.0, 0.9, 100.0), None),
        ((-10, 0.9, 20), "NoConvectionCorrelation"),
        ((1e-7, 0.5, 1e2), None),
        ((1234.5678, 0.5, 1299.99912), "BelowAbsoluteZero"),  # the 7th digit moves the balance
        ((1e154, 0.9, 20), "SquareTooLarge"),
        ((float("inf"), 0.9, 20), "EntryNotFinite"),
        ((25, float("nan"), 20), "EntryNotFinite"),
        ((10**400, 0.9, 20), "EntryNotFinite"),
        ((-0.0, 0.9, 20), "NoConvectionCorrelation"),
    ],
)
def test_numbers_and_their_texts_are_one_case(entries, reason):
    """A float goes in as its shortest round-trip digits, an integer as its decimal digits."""
    import numpy as np

    as_text = tuple(np.format_float_positional(x) if isinstance(x, float) else str(x)
                    for x in entries)
    outcomes = []
    for given in (entries, as_text, tuple(np.float64(x) if isinstance(x, float) else x
                                          for x in entries)):
        try:
            r = wallheat.solve(*given)
            outcomes.append((r.texts, r.passes, r.notices))
        except wallheat.SolveAbort as e:
            outcomes.append((e.reason.name, e.message))
    assert outcomes[0] == outcomes[1] == outcomes[2]
    assert (outcomes[0][0] if reason else None) == reason


@pytest.mark.parametrize("bad", [True, [25], None, 1j, object()])
def test_what_is_neither_a_number_nor_a_text_is_refused(bad):
    with pytest.raises(TypeError, match="ambient"):
        wallheat.solve(bad, 0.9, 100)


def stub_names(tree):
    top = {n.name for n in tree.body if isinstance(n, (ast.ClassDef, ast.FunctionDef))}
    classes = {n.name: n for n in tree.body if isinstance(n, ast.ClassDef)}
    members = {
        name: {
            s.name if isinstance(s, ast.FunctionDef) else s.target.id
            if isinstance(s, ast.AnnAssign) else s.targets[0].id
            for s in node.body
            if isinstance(s, (ast.FunctionDef, ast.AnnAssign, ast.Assign))
        }
        for name, node in classes.items()
    }
    return top, members


def test_the_stubs_name_what_the_module_has():
    stubs = pathlib.Path(wallheat.__file__).with_name("__init__.pyi")
    top, members = stub_names(ast.parse(stubs.read_text()))
    public = {n for n in dir(wallheat) if not n.startswith("_")}
    assert top == public
    assert members["Result"] == {n for n in dir(wallheat.Result) if not n.startswith("_")}
    assert members["AbortReason"] == set(wallheat.AbortReason.__members__)
    assert members["SolveAbort"] == {"reason", "message", "Ts_balance", "Q_balance"}


def test_the_modules_example_holds():
    import doctest

    outcome = doctest.testmod(wallheat)
    assert outcome.attempted >= 5 and outcome.failed == 0


def test_every_function_and_class_says_what_it_does():
    for name in ("solve", "solve_many", "solve_iter", "table", "Result", "SolveAbort",
                 "AbortReason"):
        doc = inspect.getdoc(getattr(wallheat, name))
        assert doc and len(doc) > 40, name
    for name in dir(wallheat.Result):
        if not name.startswith("_"):
            assert getattr(wallheat.Result, name).__doc__, name
    assert "solve_many" in wallheat.__doc__ and "table" in wallheat.__doc__
