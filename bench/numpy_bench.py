#!/usr/bin/python3
"""polyroots' Python module beside numpy.roots on the same polynomials: seeded degree-22
polynomials with standard normal coefficients (leading coefficient 1, so that the search's guard
does not replace it), one call at a time and batched, and how far numpy's roots lie from the
proven ones. Run by hand with the module built:

    PYTHONPATH=build/python /usr/bin/python3 bench/numpy_bench.py [--count N] [--jobs J]
        [--solver build/cli/polyroots-solve]

Wall-clock figures on a shared machine: read them as ratios from one run."""

import argparse
import subprocess
import time

import numpy as np

import polyroots


def timed(label, count, function):
    start = time.perf_counter()
    result = function()
    seconds = time.perf_counter() - start
    print(f"{label:<50} {seconds:8.3f} s  {seconds / count * 1e6:9.1f} µs per polynomial")
    return result, seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--count", type=int, default=10_000)
    parser.add_argument("--degree", type=int, default=22)
    parser.add_argument("--jobs", type=int, default=3, help="threads of the batched runs")
    parser.add_argument("--seed", type=int, default=20270101)
    parser.add_argument("--solver", help="polyroots-solve, timed on the same polynomials")
    args = parser.parse_args()

    batch = np.random.default_rng(args.seed).standard_normal((args.count, args.degree + 1))
    batch[:, 0] = 1.0
    print(f"{args.count} polynomials of degree {args.degree}, seed {args.seed}, "
          f"numpy {np.__version__}, polyroots {polyroots.__version__}")

    ours, _ = timed("polyroots.roots, one at a time", args.count,
                    lambda: [polyroots.roots(row) for row in batch])
    timed("polyroots.roots(search_only=True), one at a time", args.count,
          lambda: [polyroots.roots(row, search_only=True) for row in batch])
    theirs, _ = timed("numpy.roots, one at a time", args.count,
                      lambda: [np.roots(row) for row in batch])
    timed("polyroots.roots_many, jobs=1", args.count, lambda: polyroots.roots_many(batch, jobs=1))
    timed(f"polyroots.roots_many, jobs={args.jobs}", args.count,
          lambda: polyroots.roots_many(batch, jobs=args.jobs))

    if args.solver:
        text = "".join(" ".join(repr(c) for c in row) + "\n" for row in batch.tolist())
        for jobs in (1, args.jobs):
            timed(f"polyroots-solve --json --jobs {jobs} (a process)", args.count,
                  lambda: subprocess.run([args.solver, "--json", "--jobs", str(jobs)], input=text,
                                         capture_output=True, text=True, check=True))

    # numpy's batched form: the eigenvalues of a stack of companion matrices, as numpy.roots
    # takes them one at a time.
    def companion_eigenvalues():
        n = args.degree
        stack = np.zeros((args.count, n, n))
        stack[:, 1:, :-1] = np.eye(n - 1)
        stack[:, 0, :] = -batch[:, 1:] / batch[:, :1]
        return np.linalg.eigvals(stack)
    timed("numpy.linalg.eigvals of companion matrices", args.count, companion_eigenvalues)

    complete = sum(r.status == "complete" and bool(r.confirmed.all()) for r in ours)
    added = sum(r.completion_count for r in ours)
    radii = np.concatenate([r.radii[r.confirmed] / np.abs(r.values[r.confirmed]) for r in ours])
    print(f"\npolyroots: {complete} of {args.count} complete with every listed root confirmed; "
          f"{added} roots added by completion; relative radius median {np.median(radii):.1e}, "
          f"max {radii.max():.1e}")
    # Each of numpy's roots against the nearest confirmed disc: a root lies within `radius` of
    # its value, so numpy's error lies within the distance ± the radius, relative to the modulus.
    upper, lower = [], []
    for r, z in zip(ours, theirs):
        values, radii = r.values[r.confirmed], r.radii[r.confirmed]
        distances = np.abs(z[:, None] - values[None, :])
        nearest = distances.argmin(axis=1)
        distance = distances.min(axis=1)
        modulus = np.abs(values[nearest])
        upper.append((distance + radii[nearest]) / modulus)
        lower.append(np.maximum(distance - radii[nearest], 0) / modulus)
    upper, lower = np.concatenate(upper), np.concatenate(lower)
    print(f"numpy.roots' relative error, at most: median {np.median(upper):.1e}, "
          f"99th percentile {np.percentile(upper, 99):.1e}, max {upper.max():.1e}; "
          f"at least, at worst: {lower.max():.1e} (numpy gives no bound)")


if __name__ == "__main__":
    main()
