"""The Python module: proven roots of lists, arrays and texts, the console solver's record, the
reader's refusals as ValueError, and many polynomials on several threads."""

import json
import os
import subprocess

import numpy as np
import pytest

import polyroots


def from_roots(roots):
    """Coefficients, highest power first, exact for the small integers used here."""
    return np.poly(np.asarray(roots, dtype=float)).real


def test_cubic_from_a_list_an_array_and_text():
    expected = np.array([-2.0, 1.0, 3.0])
    for coefficients in ([1, -2, -5, 6], np.array([1.0, -2.0, -5.0, 6.0]), (1, -2, -5, 6),
                         np.array([1, -2, -5, 6], dtype=np.int32), "x^3 - 2x^2 - 5x + 6"):
        r = polyroots.roots(coefficients)
        assert r.status == "complete"
        assert r.values.dtype == np.complex128 and r.nearest.dtype == np.complex128
        assert len(r) == 3 and r.degree == 3
        assert np.all(r.confirmed)
        assert np.all(r.multiplicities == 1)
        assert list(r.stages) == ["search"] * 3
        # Each known root within its disc.
        assert np.allclose(np.sort(r.values.real), expected, rtol=0, atol=1e-12)
        for value, radius in zip(r.values, r.radii):
            assert np.min(np.abs(expected - value)) <= radius


def test_every_known_root_in_a_confirmed_disc():
    for exact in ([0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9], [1, 1, 1], [0.5, -0.25, 4, 4]):
        r = polyroots.roots(from_roots(exact))
        assert r.status == "complete"
        search = r.stages == "search"
        assert np.count_nonzero(r.confirmed & search) + r.completion_count == len(exact)
        assert r.search_count + r.completion_count == len(r)
        for root in exact:
            held = r.confirmed & (np.abs(r.values - root) <= r.radii)
            assert held.any(), f"no confirmed disc holds {root}"
        # Where a nearest double is proven, it lies in the disc.
        proven = ~np.isnan(r.nearest)
        assert np.all(np.abs(r.nearest[proven] - r.values[proven]) <= r.radii[proven])


def test_conjugates_and_search_only():
    r = polyroots.roots([1, 0, 1])
    assert np.allclose(np.sort_complex(r.values), [-1j, 1j])
    s = polyroots.roots([1, 0, 1], search_only=True)
    assert s.status == "search-only"
    assert np.all(np.isinf(s.radii)) and not s.confirmed.any()
    assert np.all(s.multiplicities == 0)
    assert np.array_equal(s.values, r.values)


@pytest.mark.parametrize("options,arguments", [
    ({}, []),
    ({"polish": False}, ["--no-polish"]),
    ({"reverse": True}, ["--reverse"]),
])
def test_same_record_as_the_console_solver(options, arguments):
    solver = os.environ.get("POLYROOTS_SOLVE")
    if not solver:
        pytest.skip("POLYROOTS_SOLVE names no console solver")
    cases = [[1, -2, -5, 6], [1, -3, 3, -1], list(from_roots([0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9])),
             [1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9]]
    text = "".join(" ".join(repr(float(c)) for c in case) + "\n" for case in cases)
    out = subprocess.run([solver, "--json", *arguments], input=text, capture_output=True,
                         text=True, check=True).stdout
    for case, line in zip(cases, out.splitlines()):
        record = json.loads(line)
        r = polyroots.roots(case, **options)
        assert r.status == record["status"]
        assert r.search_count == record["found"]["search"]
        assert r.completion_count == record["found"]["completion"]
        assert r.unconfirmed_count == record["unconfirmed"]
        assert len(r) == len(record["roots"])
        for i, root in enumerate(record["roots"]):
            assert r.values[i] == complex(root["re"], root["im"])
            assert r.stages[i] == root["stage"]
            assert r.confirmed[i] == root["confirmed"]
            assert r.multiplicities[i] == root["multiplicity"]
            assert r.radii[i] == (np.inf if root["radius"] is None else root["radius"])


def test_parse_reads_both_forms():
    assert np.array_equal(polyroots.parse("x^3 - 2x^2 - 5x + 6"), [1, -2, -5, 6])
    assert np.array_equal(polyroots.parse("(x-1)^2"), [1, -2, 1])
    assert np.array_equal(polyroots.parse("1, -2, -5, 6"), [1, -2, -5, 6])
    assert polyroots.parse("2x + 1").dtype == np.float64


@pytest.mark.parametrize("text", ["x^2 + )", "x^10001", "", "1 2 abc"])
def test_texts_that_do_not_read_raise_the_readers_message(text):
    with pytest.raises(ValueError) as parsed:
        polyroots.parse(text)
    message = str(parsed.value)
    assert message
    with pytest.raises(ValueError, match="^" + __import__("re").escape(message) + "$"):
        polyroots.roots(text)


@pytest.mark.parametrize("coefficients", [
    [], [5], [1] * 10002, [0, 0, 3], [1, float("nan"), 1], [1, 2, float("inf")], [1, 1j, 1], [[1, 2], [3, 4]],
    ["a", "b"],
])
def test_what_cannot_be_solved_raises_value_error(coefficients):
    with pytest.raises(ValueError):
        polyroots.roots(coefficients)


def test_a_small_leading_coefficient_guards_only_the_search():
    with pytest.warns(RuntimeWarning, match="1 in its place"):
        r = polyroots.roots([0.001, 1, -2])
    assert r.leading_replaced
    # The confirmed roots are those of 0.001x² + x − 2 as given: (−1 ± √1.008) / 0.002.
    truth = [(-1 - np.sqrt(1.008)) / 0.002, (-1 + np.sqrt(1.008)) / 0.002]
    assert r.confirmed.sum() == 2
    for value, radius in zip(r.values[r.confirmed], r.radii[r.confirmed]):
        # The closed form is evaluated in doubles: a few ulps of slack for its own rounding.
        assert min(abs(value - t) for t in truth) <= radius + 1e-12 * abs(value)


def test_above_the_search_every_root_is_the_certified_stages():
    r = polyroots.roots([1] + [0] * 29 + [-1])
    assert r.status == "complete" and r.search_count == 0 and r.confirmed.all()
    # The 30th roots of unity, each in its disc (numpy's exp rounds them: slack of an ulp or so).
    truth = np.exp(2j * np.pi * np.arange(30) / 30)
    for value, radius in zip(r.values, r.radii):
        assert np.min(np.abs(truth - value)) <= radius + 1e-15
    with pytest.raises(ValueError, match="search runs up to degree 22"):
        polyroots.roots([1] + [0] * 29 + [-1], search_only=True)


def test_leading_zeros_are_dropped():
    r = polyroots.roots([0, 0, 1, -1])
    assert r.degree == 1 and r.values.tolist() == [1]


def test_repr_names_status_and_every_root():
    text = repr(polyroots.roots([1, -2, -5, 6]))
    assert "status complete" in text and "search 3, completion 0" in text
    assert "(3+0j)" in text and "(-2+0j)" in text and "(1+0j)" in text
    assert "completion confirmed" in repr(polyroots.roots(from_roots(range(-1, 10))))


def test_arrays_are_read_only():
    r = polyroots.roots([1, -2, -5, 6])
    with pytest.raises(ValueError):
        r.values[0] = 0


def test_roots_many_gives_roots_of_each_row_on_any_number_of_threads():
    rng = np.random.default_rng(20270101)
    batch = rng.standard_normal((64, 23))
    one_by_one = [polyroots.roots(row) for row in batch]
    for jobs in (1, 4, 0):
        many = polyroots.roots_many(batch, jobs=jobs)
        assert len(many) == len(batch)
        for a, b in zip(many, one_by_one):
            assert np.array_equal(a.values, b.values)
            assert np.array_equal(a.radii, b.radii)
            assert np.array_equal(a.multiplicities, b.multiplicities)
            assert a.status == b.status
    assert polyroots.roots_many(np.zeros((0, 4))) == []
    with pytest.warns(RuntimeWarning, match="of 2 rows \\(the first: row 1\\)"):
        polyroots.roots_many([[1, 2, 3], [0.002, 1, 2], [0.001, 1, 1]])


@pytest.mark.parametrize("batch", [
    np.ones((3, 1)), np.ones((3, 10002)), np.ones(4), np.array([[1, np.nan, 1]]),
    np.ones((2, 3), dtype=complex),
])
def test_roots_many_refuses_bad_batches(batch):
    with pytest.raises(ValueError):
        polyroots.roots_many(batch)
    with pytest.raises(ValueError):
        polyroots.roots_many(np.ones((2, 3)), jobs=-1)


def test_roots_many_lets_other_threads_run():
    import threading
    batch = np.random.default_rng(7).standard_normal((2000, 23))
    batch[:, 0] = 1
    ticks = []
    done = threading.Event()

    def tick():
        while not done.is_set():
            ticks.append(1)
            done.wait(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        polyroots.roots_many(batch, jobs=1)
    finally:
        done.set()
        ticker.join()
    # Held, the lock would have let it tick once or twice.
    assert len(ticks) > 10
