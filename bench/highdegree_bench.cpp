// The certified stages above the search's degrees beside MPSolve (both algorithms, 53 bits) and
// Arb's acb_poly_find_roots: CPU seconds per polynomial, whether every root was proven, and
// whether MPSolve's roots fall one to one into the proven discs. A plain program, on one core:
//     taskset -c 1 build/bench/highdegree_bench [--degrees 50,100,...] [--mpsolve-max N]
//         [--arb-max N] [--family NAME] [--jobs N]
// With --check N it holds the stages instead against the exact roots, on N polynomials of each of
// the project's hard families (degree 22 and below, which the stages take as any other): false
// claims, roots counted twice, roots in confirmed discs, nearest values given and wrong.
// See docs/performance.md, "High degrees".
#include "bench/mpsolveroots.h"
#include "engine/highdegree.h"
#include "engine/nearestvalue.h"
#include "tests/support/exactroots.h"
#include "tests/support/polynomialfamilies.h"
#include "tests/support/reportcheck.h"

#include <acb_poly.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace polyroots;

namespace {

double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Coefficients highest power first.
std::vector<double> family(const std::string &name, int n, unsigned seed)
{
    std::mt19937_64 random(seed * 7919u + static_cast<unsigned>(n));
    std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
    if (name == "random integers") {
        std::uniform_int_distribution<int> draw(-1000, 1000);
        for (double &v : c)
            v = draw(random);
        if (c.front() == 0.0)
            c.front() = 1.0;
        if (c.back() == 0.0)
            c.back() = 1.0;
    } else if (name == "random reals") {
        std::normal_distribution<double> draw(0.0, 1.0);
        for (double &v : c)
            v = draw(random);
    } else if (name == "x^n - 1") {
        c.front() = 1.0;
        c.back() = -1.0;
    } else if (name == "clustered pairs") {
        // (x^m − 1)(x^m − 1 − 10⁻³), m = n/2: pairs of roots 2·10⁻³/n apart in relative terms.
        c.front() = 1.0;
        c[static_cast<std::size_t>(n / 2)] = -(2.0 + 1e-3);
        c.back() = 1.0 + 1e-3;
    } else if (name == "mignotte") {
        // x^n − 2(a·x − 1)², a = 100: two real roots about a^(−n/2) apart near 1/a.
        const double a = 100.0;
        c.front() = 1.0;
        c[static_cast<std::size_t>(n - 2)] = -2.0 * a * a;
        c[static_cast<std::size_t>(n - 1)] = 4.0 * a;
        c.back() = -2.0;
    }
    return c;
}

struct Mpsolved
{
    std::vector<Complex> roots;
    std::vector<double> radii;
    double seconds;
};

Mpsolved mpsolve(const std::vector<double> &coefficients, bool secular)
{
    const double start = cpuSeconds();
    bench::MpsolveRoots found = bench::mpsolveRoots(coefficients, secular);
    return {std::move(found.roots), std::move(found.radii), cpuSeconds() - start};
}

// Arb's isolation from scratch, doubling the precision from 53 bits until every root is isolated.
double arbSeconds(const std::vector<double> &coefficients)
{
    const double start = cpuSeconds();
    const slong n = static_cast<slong>(coefficients.size()) - 1;
    acb_poly_t p;
    acb_poly_init(p);
    for (slong k = 0; k <= n; ++k)
        acb_poly_set_coeff_si(p, k, 0);
    for (slong k = 0; k <= n; ++k) {
        acb_t c;
        acb_init(c);
        acb_set_d(c, coefficients[static_cast<std::size_t>(n - k)]);
        acb_poly_set_coeff_acb(p, k, c);
        acb_clear(c);
    }
    acb_ptr roots = _acb_vec_init(n);
    for (slong precision = 53;; precision *= 2) {
        if (acb_poly_find_roots(roots, p, nullptr, 4 * n, precision) == n)
            break;
    }
    _acb_vec_clear(roots, n);
    acb_poly_clear(p);
    return cpuSeconds() - start;
}

// Every MPSolve root within a proven disc (its own radius added), each disc holding as many as
// its multiplicity.
bool matchesOneToOne(const RootReport &report, const Mpsolved &m)
{
    if (m.roots.size() != report.roots.size())
        return false;
    std::vector<int> held(report.roots.size(), 0);
    for (std::size_t r = 0; r < m.roots.size(); ++r) {
        int inside = -1;
        for (std::size_t i = 0; i < report.roots.size(); ++i) {
            const ListedRoot &root = report.roots[i];
            if (root.multiplicity == 0)
                continue;
            const double d
                = std::hypot(m.roots[r].re - root.value.re, m.roots[r].im - root.value.im);
            if (d <= root.radius + m.radii[r] + 4e-16 * std::hypot(root.value.re, root.value.im)) {
                // Entries of one multi-root disc are alike: count the first.
                if (i > 0 && report.roots[i - 1].value.re == root.value.re
                    && report.roots[i - 1].value.im == root.value.im
                    && report.roots[i - 1].radius == root.radius)
                    continue;
                if (inside >= 0)
                    return false;
                inside = static_cast<int>(i);
            }
        }
        if (inside < 0)
            return false;
        ++held[static_cast<std::size_t>(inside)];
    }
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        const bool first = i == 0 || report.roots[i - 1].value.re != root.value.re
            || report.roots[i - 1].value.im != root.value.im
            || report.roots[i - 1].radius != root.radius;
        if (first && held[i] != root.multiplicity)
            return false;
    }
    return true;
}

// A confirmed entry's nearest value is wrong when some true root inside its disc rounds to
// another double; undecided where a truth ball straddles the disc's edge or a rounding cell.
struct NearestCount
{
    int given = 0, wrong = 0, undecided = 0;
};

NearestCount countNearest(const RootReport &report, const testing::ExactRoots &truth)
{
    NearestCount count;
    acb_t centre, difference;
    arb_t distance, radius;
    acb_init(centre);
    acb_init(difference);
    arb_init(distance);
    arb_init(radius);
    for (const ListedRoot &entry : report.roots) {
        if (!entry.confirmed || !entry.nearest)
            continue;
        ++count.given;
        if (entry.radius == 0.0) {
            count.wrong += truth.multiplicityAt(*entry.nearest) > 0 ? 0 : 1;
            continue;
        }
        acb_set_d_d(centre, entry.value.re, entry.value.im);
        arb_set_d(radius, entry.radius);
        bool wrong = false, unsure = false;
        for (int i = 0; i < truth.distinctCount(); ++i) {
            acb_sub(difference, truth.root(i), centre, 320);
            acb_abs(distance, difference, 320);
            if (arb_gt(distance, radius))
                continue;
            // A root alone in the report's disc with a real entry is real: its conjugate is in
            // the disc too, so the disc's count says so.
            const bool real = entry.nearest->im == 0.0 && entry.multiplicity == 1;
            const std::optional<Complex> rounded = nearestValue(truth.root(i), real);
            if (!arb_le(distance, radius) || !rounded) {
                unsure = true;
                continue;
            }
            wrong = wrong || rounded->re != entry.nearest->re || rounded->im != entry.nearest->im;
        }
        count.wrong += wrong ? 1 : 0;
        count.undecided += !wrong && unsure ? 1 : 0;
    }
    arb_clear(radius);
    arb_clear(distance);
    acb_clear(difference);
    acb_clear(centre);
    return count;
}

int check(int perFamily)
{
    using namespace polyroots::testing;
    std::vector<FamilyPolynomial> set = polynomialFamilies(20270101, perFamily);
    for (FamilyPolynomial &p : clusterWorstCases())
        set.push_back(p);
    for (FamilyPolynomial &p : reproducers()) {
        p.family = "reproducer: " + p.family;
        set.push_back(p);
    }
    std::printf("%-44s %5s %6s %7s %6s %6s %7s %6s %9s\n", "family", "polys", "roots", "in conf",
        "false", "twice", "nearest", "wrong", "complete");
    std::string current;
    int row[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const auto flush = [&] {
        if (!current.empty())
            std::printf("%-44s %5d %6d %7d %6d %6d %7d %6d %9d\n", current.c_str(), row[0], row[1],
                row[2], row[3], row[4], row[5], row[6], row[7]);
        std::fill(row, row + 8, 0);
    };
    int falseClaims = 0, wrongNearest = 0;
    for (const FamilyPolynomial &p : set) {
        if (p.family != current) {
            flush();
            current = p.family;
        }
        const int n = static_cast<int>(p.coefficients.size()) - 1;
        if (p.coefficients.front() == 0.0)
            continue;
        const ExactRoots truth(p.coefficients);
        if (!truth.isolated())
            continue;
        const RootReport report = certifyHighDegree(n, p.coefficients.data());
        const ReportCheck claims = checkReport(report, truth);
        const NearestCount nearest = countNearest(report, truth);
        row[0] += 1;
        row[1] += claims.representableRoots;
        row[2] += claims.rootsInConfirmedDiscs;
        row[3] += claims.falseCertificates;
        row[4] += claims.doubleCounts;
        row[5] += nearest.given;
        row[6] += nearest.wrong;
        row[7] += report.status == CompletionStatus::complete ? 1 : 0;
        falseClaims += claims.falseCertificates + claims.doubleCounts;
        wrongNearest += nearest.wrong;
        for (const std::string &claim : claims.falseClaims)
            std::printf("false claim, %s: %s\n", p.family.c_str(), claim.c_str());
    }
    flush();
    std::printf(
        "false claims or double counts: %d; wrong nearest values: %d\n", falseClaims, wrongNearest);
    return falseClaims + wrongNearest > 0 ? 1 : 0;
}

std::vector<int> readList(const char *text)
{
    std::vector<int> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
        values.push_back(std::atoi(item.c_str()));
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> degrees {50, 100, 200, 500, 1000, 2000, 5000};
    int mpsolveMax = 5000, arbMax = 200, jobs = 1;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--degrees"))
            degrees = readList(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--mpsolve-max"))
            mpsolveMax = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--arb-max"))
            arbMax = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--family"))
            only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--jobs"))
            jobs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--check"))
            return check(std::atoi(argv[i + 1]));
    }
    const char *families[]
        = {"random integers", "random reals", "x^n - 1", "clustered pairs", "mignotte"};
    std::printf("%-16s %5s | %9s %6s %5s | %9s %9s | %8s | %s\n", "family", "n", "stages s",
        "proven", "match", "MPS std s", "MPS sec s", "Arb s", "stages / best MPSolve");
    for (const char *name : families) {
        if (!only.empty() && only != name)
            continue;
        for (const int n : degrees) {
            if (std::string(name) == "mignotte" && n != 1000)
                continue;
            const std::vector<double> c = family(name, n, 1);
            const double start = cpuSeconds();
            const RootReport report = certifyHighDegree(n, c.data(), jobs);
            const double stages = cpuSeconds() - start;
            const bool proven = report.status == CompletionStatus::complete;
            std::string standardText = "-", secularText = "-", arbText = "-", ratioText = "-";
            std::string match = "-";
            if (n <= mpsolveMax) {
                const Mpsolved standard = mpsolve(c, false);
                const Mpsolved secular = mpsolve(c, true);
                const double best = std::fmin(standard.seconds, secular.seconds);
                standardText = std::to_string(standard.seconds);
                secularText = std::to_string(secular.seconds);
                ratioText = std::to_string(stages / best);
                match = matchesOneToOne(report, secular.roots.empty() ? standard : secular) ? "yes"
                                                                                            : "no";
            }
            if (n <= arbMax)
                arbText = std::to_string(arbSeconds(c));
            std::printf("%-16s %5d | %9.3f %6s %5s | %9s %9s | %8s | %s\n", name, n, stages,
                proven ? "all" : "NOT", match.c_str(), standardText.c_str(), secularText.c_str(),
                arbText.c_str(), ratioText.c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
