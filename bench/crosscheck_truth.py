#!/usr/bin/env python3
"""Cross-checks the roots the families benchmark isolates with Arb against PARI/GP's polroots on
the same exact rational coefficients, computed with 120 digits.

    build/bench/families_bench --dump --per-family 3 | bench/crosscheck_truth.py

Each of GP's roots is matched to a distinct isolated root (counted with its multiplicity) within
10^-min(25, 100/k) of its modulus: the dump gives the isolated roots to 35 digits, and
GP finds a root of multiplicity k to about 1/k of its digits. A root of GP's left without a match
is a disagreement. Exits 1 on any.
"""
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 130


def read(stream):
    polynomials = []
    for line in stream:
        if line.startswith("P "):
            family, numbers = line[2:].rsplit("|", 1)
            polynomials.append((family.strip(), [float(x) for x in numbers.split()], []))
        elif line.startswith("R "):
            k, re, im = line.split()[1:]
            polynomials[-1][2].append((int(k), complex_of(re, im)))
    return polynomials


def complex_of(re, im):
    return (Decimal(re.replace(" ", "")), Decimal(im.replace(" ", "")))


def gp_roots(polynomials):
    script = ["default(realprecision, 120);"]
    for _, coefficients, _ in polynomials:
        exact = ",".join(str(Fraction(c)) for c in coefficients)
        script.append(
            "{my(r = polroots(Pol([%s]))); for(i = 1, #r, printf(\"%%.100e %%.100e\\n\", "
            "real(r[i]), imag(r[i]))); print(\"end\");}" % exact)
    output = subprocess.run(["gp", "-q", "-f", "-s", "200000000"], input="\n".join(script),
                            capture_output=True, text=True, check=True).stdout
    results, current = [], []
    for line in output.splitlines():
        if line.strip() == "end":
            results.append(current)
            current = []
        elif line.strip():
            re, im = line.replace(" e", "e").split()
            current.append((Decimal(re), Decimal(im)))
    return results


def distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2).sqrt()


def main():
    polynomials = read(sys.stdin)
    disagreements = 0
    worst = Decimal(0)
    for (family, coefficients, truth), found in zip(polynomials, gp_roots(polynomials)):
        units = [[k, value] for k, value in truth]
        for root in found:
            best = None
            for unit in units:
                k, value = unit
                if k == 0:
                    continue
                size = max(distance(value, (Decimal(0), Decimal(0))), Decimal("1e-300"))
                d = distance(root, value) / size
                close = d <= Decimal(10) ** -min(Decimal(25), Decimal(100) / k)
                if close and (best is None or d < best[0]):
                    best = (d, unit)
            if best is None:
                disagreements += 1
                print("disagreement:", family, coefficients, root)
            else:
                best[1][0] -= 1
                worst = max(worst, best[0])
    print("%d polynomials, %d of GP's roots without a matching isolated root; the largest "
          "relative distance %.1e" % (len(polynomials), disagreements, worst))
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
