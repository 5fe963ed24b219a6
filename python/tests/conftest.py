"""What the module's tests share: the built program's batch rows, read with the csv module.

ctest runs them with PYTHONPATH at the built module, WALLHEAT_PROGRAM the built program
and WALLHEAT_SOURCE_DIR the source tree.
"""

import csv
import io
import os
import pathlib
import subprocess

import pytest


def _required(name):
    value = os.environ.get(name)
    if not value:
        pytest.exit(f"{name} is not set: run these tests through ctest", returncode=2)
    return value


@pytest.fixture(scope="session")
def source_dir():
    return pathlib.Path(_required("WALLHEAT_SOURCE_DIR"))


@pytest.fixture(scope="session")
def batch(tmp_path_factory):
    """Runs `wallheat --batch` on cases of three texts; returns the header and one dict per row."""
    program = _required("WALLHEAT_PROGRAM")
    calls = iter(range(1_000_000))

    def run(cases):
        path = tmp_path_factory.mktemp("batch") / f"cases{next(calls)}.csv"
        with open(path, "w", newline="", encoding="utf-8") as f:
            writer = csv.writer(f)
            writer.writerow(["ambient", "emissivity", "inside"])
            writer.writerows(cases)
        done = subprocess.run(
            [program, "--batch", str(path)], capture_output=True, timeout=120, check=False
        )
        assert done.returncode in (0, 1), done.stderr.decode()
        reader = csv.DictReader(io.StringIO(done.stdout.decode("utf-8"), newline=""))
        rows = list(reader)
        assert len(rows) == len(cases)
        return reader.fieldnames, rows

    return run
