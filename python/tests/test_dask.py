"""wallheat.table over the partitions of a Dask frame, as the README shows it, on Dask's
local scheduler and on a LocalCluster of two processes: the rows of `wallheat --batch`."""

import math

import numpy as np
import pytest

import wallheat

pd = pytest.importorskip("pandas")
dd = pytest.importorskip("dask.dataframe")

CASES = 100_000
COMPARED = ("Ts_out", "Q_total", "Q_cond", "Q_conv", "Q_rad", "share_cond", "share_conv",
            "share_rad", "h_nc", "h_rad", "Q_wall", "Ts_balance", "Q_balance")


def solved(part):
    return wallheat.table(part.ambient, part.emissivity, part.inside, texts=True)


@pytest.fixture(scope="module")
def study(batch):
    rng = np.random.default_rng(3)
    frame = pd.DataFrame({"ambient": rng.uniform(-60, 300, CASES).round(2),
                          "emissivity": rng.uniform(0, 1, CASES).round(3),
                          "inside": rng.uniform(-20, 900, CASES).round(1)})
    _, rows = batch([tuple(repr(x) for x in case) for case in frame.itertuples(index=False)])
    return frame, rows


def check(result, frame, rows):
    assert list(result.index) == list(frame.index)
    for name in COMPARED:
        expected = np.array([math.nan if row[name] == "" else float(row[name]) for row in rows])
        got = result[name].to_numpy()
        assert np.array_equal(got, expected, equal_nan=True), name
        assert np.array_equal(np.signbit(got), np.signbit(expected)), name
    assert result["error"].tolist() == [row["error"] for row in rows]
    assert result["passes"].tolist() == [int(row["passes"] or 0) for row in rows]
    assert (result["reason"] >= 0).sum() > 1000  # refused cases among them


def partitions(frame):
    frame = frame.sample(frac=1, random_state=5)  # an index that is not 0, 1, 2, ...
    return frame, dd.from_pandas(frame, npartitions=8, sort=False)


def test_map_partitions_on_the_local_scheduler(study):
    frame, rows = study
    shuffled, ddf = partitions(frame)
    meta = solved(frame.iloc[:0])
    for scheduler in ("threads", "processes"):
        result = ddf.map_partitions(solved, meta=meta).compute(scheduler=scheduler)
        check(result, shuffled, [rows[k] for k in shuffled.index])


@pytest.mark.filterwarnings("ignore::DeprecationWarning")  # tornado's, under distributed
def test_map_partitions_on_a_cluster_of_two_processes(study):
    distributed = pytest.importorskip("distributed")
    frame, rows = study
    shuffled, ddf = partitions(frame)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        result = client.compute(ddf.map_partitions(solved, meta=solved(frame.iloc[:0]))).result()
    check(result, shuffled, [rows[k] for k in shuffled.index])
