// The hard families beside MPSolve and GSL: microseconds per polynomial for the search alone, for
// all stages, for MPSolve and for GSL's gsl_poly_complex_solve, and what each result is worth
// against the roots isolated from the exact coefficients: the share of roots in confirmed discs,
// of tight radii, of false claims and double counts under each option combination, and the share
// of roots MPSolve and GSL give to 53 bits. A plain program, run on one core:
//     taskset -c 1 build/bench/families_bench [--per-family N] [--seed S] [--repeats R] [--dump]
//         [--family NAME]
// MPSolve runs with both of its algorithms, standard and secular, each asked for 53 bits.
// --dump prints each polynomial and its roots instead, for bench/crosscheck_truth.py.
#include "bench/gslroots.h"
#include "bench/mpsolveroots.h"
#include "engine/certifiedsolve.h"
#include "engine/nearestvalue.h"
#include "tests/support/exactroots.h"
#include "tests/support/polynomialfamilies.h"
#include "tests/support/reportcheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace polyroots;
using namespace polyroots::testing;
using polyroots::balls::Ball;
using polyroots::balls::Bound;

namespace {

struct Settings
{
    int perFamily = 20;
    unsigned long long seed = 20261231;
    int repeats = 5;
    bool dump = false;
    std::string family; // only this family, when set
};

struct Case
{
    FamilyPolynomial polynomial;
    std::unique_ptr<ExactRoots> truth; // of the polynomial as given, which is what is certified
};

// The median of `repeats` timings of work(), in microseconds.
template<typename Work>
double medianMicroseconds(int repeats, Work work)
{
    std::vector<double> times;
    for (int run = 0; run < repeats; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
    return times[static_cast<std::size_t>(repeats / 2)];
}

// GSL divides by the leading coefficient and balances the companion matrix; with a quotient
// that overflows or is subnormal its balancing loop never ends, so such polynomials are left out.
bool gslCanSolve(const std::vector<double> &coefficients)
{
    return std::all_of(coefficients.begin(), coefficients.end(), [&](double c) {
        const double ratio = c / coefficients.front();
        return ratio == 0.0 || std::isnormal(ratio);
    });
}

// True roots, with multiplicity, that a distinct value lies within two units in its last place
// of: values standing for roots to 53 bits, matched greedily in the order of the roots.
int toFullPrecision(const std::vector<Complex> &values, const ExactRoots &truth)
{
    RootReport report;
    for (const Complex &v : values) {
        const double larger = std::max(std::fabs(v.re), std::fabs(v.im));
        const double ulp = std::nextafter(larger, std::numeric_limits<double>::infinity()) - larger;
        report.roots.push_back({v, RootStage::search, true, 2 * ulp, 1});
    }
    // The matching counts each root once however many discs hold it; the claims are not ours.
    return checkReport(report, truth).rootsInConfirmedDiscs;
}

// The nearest values held against the truth. An entry's nearest value is right when every true
// root inside its disc rounds to it, or, for an entry whose disc takes in a cluster whose roots
// round apart (an added root's wider certificate), when a true root inside that no other such
// entry has taken rounds to it; wrong otherwise. Truth balls that straddle a rounding cell or the
// disc's edge leave the value undecided.
struct NearestCheck
{
    int confirmed = 0; // confirmed entries
    int given = 0; // of them, with a nearest value
    int right = 0, wrong = 0, undecided = 0;
};

NearestCheck checkNearest(const RootReport &report, const ExactRoots &truth)
{
    constexpr slong bits = 320;
    NearestCheck check;
    const int count = truth.distinctCount();
    // Each true root's nearest value, where its ball decides it: one whose mirror image meets no
    // other ball is real; one proven purely imaginary has real part 0.
    std::vector<std::optional<Complex>> rounded(static_cast<std::size_t>(count));
    std::vector<int> left(static_cast<std::size_t>(count));
    Ball mirror;
    for (int i = 0; i < count; ++i) {
        bool real = true;
        acb_conj(mirror.value, truth.root(i));
        for (int j = 0; j < count && real; ++j)
            real = j == i || !acb_overlaps(mirror.value, truth.root(j));
        const bool imaginary = !real && truth.purelyImaginary(i);
        rounded[static_cast<std::size_t>(i)] = nearestValue(truth.root(i), real, imaginary);
        // A part far below the root's modulus, as in 10⁻²³⁵ ± i, needs the root to more bits.
        Ball finer;
        for (long prec = 512; prec <= 8192 && !rounded[static_cast<std::size_t>(i)]; prec *= 2)
            if (truth.narrowed(i, prec, finer.value))
                rounded[static_cast<std::size_t>(i)] = nearestValue(finer.value, real, imaginary);
        left[static_cast<std::size_t>(i)] = truth.multiplicity(i);
    }
    Ball centre, difference;
    arb_t distance, radius;
    arb_init(distance);
    arb_init(radius);
    for (const ListedRoot &entry : report.roots) {
        if (!entry.confirmed)
            continue;
        ++check.confirmed;
        if (!entry.nearest)
            continue;
        ++check.given;
        if (entry.radius == 0.0) {
            // Exactly a root: it is its own nearest value.
            const bool root = truth.multiplicityAt(entry.value) > 0;
            const bool same
                = entry.nearest->re == entry.value.re && (entry.nearest->im == entry.value.im);
            ++(root && same ? check.right : check.wrong);
            continue;
        }
        acb_set_d_d(centre.value, entry.value.re, entry.value.im);
        arb_set_d(radius, entry.radius);
        std::vector<int> inside;
        bool unsure = false, all = true;
        for (int i = 0; i < count; ++i) {
            acb_sub(difference.value, truth.root(i), centre.value, bits);
            acb_abs(distance, difference.value, bits);
            if (arb_gt(distance, radius))
                continue;
            if (!arb_le(distance, radius)) {
                unsure = true;
                continue;
            }
            std::optional<Complex> value = rounded[static_cast<std::size_t>(i)];
            int index = -1;
            // A value that is exactly the root decides it too.
            if (!value && truth.multiplicityAt(*entry.nearest, &index) > 0 && index == i)
                value = entry.nearest;
            if (!value) {
                unsure = true;
                continue;
            }
            const bool same = value->re == entry.nearest->re && value->im == entry.nearest->im;
            all = all && same;
            if (same)
                inside.push_back(i);
        }
        if (all && !inside.empty() && !unsure) {
            ++check.right;
            continue;
        }
        const auto free = std::find_if(inside.begin(), inside.end(),
            [&](int i) { return left[static_cast<std::size_t>(i)] > 0; });
        if (free != inside.end()) {
            --left[static_cast<std::size_t>(*free)];
            ++check.right;
        } else if (unsure) {
            ++check.undecided;
        } else {
            ++check.wrong;
        }
    }
    arb_clear(distance);
    arb_clear(radius);
    return check;
}

struct Row
{
    int polynomials = 0;
    int skipped = 0; // truth not isolated within its bound
    double searchMicros = 0, stagesMicros = 0, standardMicros = 0, secularMicros = 0, gslMicros = 0;
    int roots = 0, confirmed = 0, tight = 0, falseClaims = 0; // polish, no reverse
    // Per option combination: roots in confirmed discs, tight radii, lists counting a root twice.
    int confirmedBy[4] = {0, 0, 0, 0}, tightBy[4] = {0, 0, 0, 0},
        doubleCountLists[4] = {0, 0, 0, 0};
    int standardFull = 0, secularFull = 0, gslFull = 0;
    int gslPolynomials = 0, gslRoots = 0; // those GSL can be given
    int unsettled = 0; // reports not complete (polish, no reverse)
    NearestCheck nearest; // summed over the four option combinations
};

const SolveOptions combinations[4]
    = {{true, false, true}, {true, true, true}, {false, false, true}, {false, true, true}};

// The polynomial as given, whose roots the truth holds.
void dump(const Case &c, const std::vector<double> &given)
{
    std::printf("P %s |", c.polynomial.family.c_str());
    for (const double x : given)
        std::printf(" %.17g", x);
    std::printf("\n");
    for (int i = 0; i < c.truth->distinctCount(); ++i) {
        char *re = arb_get_str(acb_realref(c.truth->root(i)), 35, ARB_STR_NO_RADIUS);
        char *im = arb_get_str(acb_imagref(c.truth->root(i)), 35, ARB_STR_NO_RADIUS);
        std::printf("R %d %s %s\n", c.truth->multiplicity(i), re, im);
        flint_free(re);
        flint_free(im);
    }
}

Settings parse(int argc, char **argv)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--per-family" && ++i < argc)
            settings.perFamily = std::atoi(value);
        else if (arg == "--seed" && ++i < argc)
            settings.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--repeats" && ++i < argc)
            settings.repeats = std::max(1, std::atoi(value));
        else if (arg == "--dump")
            settings.dump = true;
        else if (arg == "--family" && ++i < argc)
            settings.family = value;
        else {
            std::fprintf(stderr,
                "usage: %s [--per-family N] [--seed S] [--repeats R] "
                "[--dump] [--family NAME]\n",
                argv[0]);
            std::exit(2);
        }
    }
    return settings;
}

} // namespace

int main(int argc, char **argv)
{
    const Settings settings = parse(argc, argv);
    // MPSolve reads its thread count once, when the first context is made.
    setenv("MPS_JOBS", "1", 1);

    std::vector<FamilyPolynomial> set = polynomialFamilies(settings.seed, settings.perFamily);
    for (FamilyPolynomial &p : clusterWorstCases())
        set.push_back(std::move(p));
    for (FamilyPolynomial &p : reproducers()) {
        p.family = "reproducers";
        set.push_back(std::move(p));
    }
    if (!settings.dump) {
        std::printf("seed %llu, %d per family, the median of %d runs per polynomial\n",
            settings.seed, settings.perFamily, settings.repeats);
    }

    std::vector<std::string> order;
    std::map<std::string, Row> rows;
    CertifiedSolve solved;
    for (FamilyPolynomial &p : set) {
        if (!settings.family.empty() && p.family != settings.family)
            continue;
        const int degree = static_cast<int>(p.coefficients.size()) - 1;
        solveCertified(degree, p.coefficients.data(), {true, false, false}, solved);
        std::vector<double> given;
        for (const Complex &c : solved.coefficients)
            given.push_back(c.re);
        Case c {std::move(p), std::make_unique<ExactRoots>(given)};
        if (settings.dump) {
            if (c.truth->isolated())
                dump(c, given);
            continue;
        }
        if (rows.find(c.polynomial.family) == rows.end())
            order.push_back(c.polynomial.family);
        Row &row = rows[c.polynomial.family];
        if (!c.truth->isolated()) {
            ++row.skipped;
            continue;
        }
        ++row.polynomials;
        const double *coefficients = c.polynomial.coefficients.data();
        const SolveOptions alone {true, false, false};
        row.searchMicros += medianMicroseconds(
            settings.repeats, [&] { solveCertified(degree, coefficients, alone, solved); });
        row.stagesMicros += medianMicroseconds(
            settings.repeats, [&] { solveCertified(degree, coefficients, {}, solved); });
        std::vector<Complex> standard, secular, gsl;
        row.standardMicros += medianMicroseconds(
            settings.repeats, [&] { standard = bench::mpsolveRoots(given, false).roots; });
        row.secularMicros += medianMicroseconds(
            settings.repeats, [&] { secular = bench::mpsolveRoots(given, true).roots; });
        row.standardFull += toFullPrecision(standard, *c.truth);
        row.secularFull += toFullPrecision(secular, *c.truth);
        if (gslCanSolve(c.polynomial.coefficients)) {
            row.gslMicros += medianMicroseconds(
                settings.repeats, [&] { gsl = bench::gslRoots(c.polynomial.coefficients); });
            row.gslFull += toFullPrecision(gsl, *c.truth);
            row.gslRoots += c.truth->degree();
            ++row.gslPolynomials;
        }

        for (int k = 0; k < 4; ++k) {
            solveCertified(degree, coefficients, combinations[k], solved);
            const ReportCheck check = checkReport(solved.report, *c.truth);
            const NearestCheck nearest = checkNearest(solved.report, *c.truth);
            row.nearest.confirmed += nearest.confirmed;
            row.nearest.given += nearest.given;
            row.nearest.right += nearest.right;
            row.nearest.wrong += nearest.wrong;
            row.nearest.undecided += nearest.undecided;
            if (k == 0 && solved.report.status != CompletionStatus::complete)
                ++row.unsettled;
            row.doubleCountLists[k] += check.doubleCounts > 0;
            row.confirmedBy[k] += check.rootsInConfirmedDiscs;
            row.tightBy[k] += check.tightRadii;
            row.falseClaims += check.falseCertificates;
            if (k == 0) {
                row.roots += check.representableRoots;
                row.confirmed += check.rootsInConfirmedDiscs;
                row.tight += check.tightRadii;
            }
        }
    }
    if (settings.dump)
        return 0;

    const auto share = [](int part, int whole) {
        return whole ? 100.0 * part / whole : std::numeric_limits<double>::quiet_NaN();
    };
    // Times in microseconds per polynomial; shares in per cent of the roots that are doubles.
    std::printf("\n%-30s %4s %7s %7s %7s %7s %6s %7s %6s %6s %13s %6s %6s %6s\n", "family", "n",
        "search", "stages", "MPS std", "MPS sec", "GSL", "confirm", "tight", "false",
        "double counts", "std53", "sec53", "GSL53");
    std::printf("%-30s %4s %7s %7s %7s %7s %6s %7s %6s %6s %13s %6s %6s %6s\n", "", "", "us", "us",
        "us", "us", "us", "%", "%", "claims", "p/pr/-/r", "%", "%", "%");
    for (const std::string &family : order) {
        const Row &r = rows[family];
        const double n = std::max(r.polynomials, 1);
        char counts[32];
        std::snprintf(counts, sizeof counts, "%d/%d/%d/%d", r.doubleCountLists[0],
            r.doubleCountLists[1], r.doubleCountLists[2], r.doubleCountLists[3]);
        std::printf(
            "%-30s %4d %7.0f %7.0f %7.0f %7.0f %6.0f %7.1f %6.1f %6d %13s %6.1f %6.1f %6.1f\n",
            family.c_str(), r.polynomials, r.searchMicros / n, r.stagesMicros / n,
            r.standardMicros / n, r.secularMicros / n, r.gslMicros / std::max(r.gslPolynomials, 1),
            share(r.confirmed, r.roots), share(r.tight, r.confirmed), r.falseClaims, counts,
            share(r.standardFull, r.roots), share(r.secularFull, r.roots),
            share(r.gslFull, r.gslRoots));
        if (r.gslPolynomials < r.polynomials)
            std::printf("%-30s %4d left out of GSL's figures: a quotient by the leading "
                        "coefficient overflows or is subnormal\n",
                "", r.polynomials - r.gslPolynomials);
        if (r.skipped)
            std::printf(
                "%-30s %4d skipped: roots not isolated within the bits allowed\n", "", r.skipped);
    }

    std::printf("\nNearest values, over the four option combinations: confirmed entries that "
                "carry one %%, of those right against the truth, wrong, undecided; reports not "
                "complete (polish)\n%-30s %8s %8s %6s %9s %10s\n",
        "family", "given %", "right %", "wrong", "undecided", "incomplete");
    for (const std::string &family : order) {
        const Row &r = rows[family];
        std::printf("%-30s %8.1f %8.1f %6d %9d %10d\n", family.c_str(),
            share(r.nearest.given, r.nearest.confirmed), share(r.nearest.right, r.nearest.given),
            r.nearest.wrong, r.nearest.undecided, r.unsettled);
    }

    std::printf(
        "\nUnder each option combination: roots in confirmed discs %%, tight radii %%, lists "
        "counting a root twice\n%-30s %22s %22s %22s %22s\n",
        "family", "polish", "polish + reverse", "neither", "reverse");
    for (const std::string &family : order) {
        const Row &r = rows[family];
        std::printf("%-30s", family.c_str());
        for (int k = 0; k < 4; ++k) {
            std::printf(" %8.1f %7.1f %5d", share(r.confirmedBy[k], r.roots),
                share(r.tightBy[k], r.confirmedBy[k]), r.doubleCountLists[k]);
        }
        std::printf("\n");
    }
    return 0;
}
