// The engine's evaluations written out literally: every power formed afresh, every evaluation
// made on its own, nothing shared. The fast paths must give these results to the bit; the
// benchmarks time them side by side.
//
// Only the evaluating operations are restated here (search, acceptance, propagation and the
// sweep of solve); the chain, deflation, normalisation and sorting are the engine's own.
#pragma once

#include "engine/complex.h"
#include "engine/derivativechain.h"
#include "engine/polynomial.h"
#include "engine/polynomialsolver.h"

namespace polyroots::literal {

// The constant term plus, for i = 1 … degree, z^i × c, each z^i formed from 1 + 0i by i products.
Complex evaluate(const Polynomial &polynomial, Complex z);

// The real part of evaluate() at (x, 0).
double evaluateReal(const Polynomial &polynomial, double x);

// PolynomialSolver::findRoot() with every evaluation made by evaluate().
bool findRoot(const Polynomial &polynomial, Complex &root, double tolerance);

// PolynomialSolver::acceptRoot(), the same; deflation is the solver's own.
bool acceptRoot(const PolynomialSolver &solver, Polynomial &polynomial, Complex &root, bool polish,
    double tolerance);

// PolynomialSolver::propagateRoot() through acceptRoot() above.
void propagateRoot(const PolynomialSolver &solver, DerivativeChain &chain, Complex root,
    int startLevel, int repeatCount, double tolerance);

// solve() with the literal evaluations; the solver's own chain, guard, normalisation and sort.
void solve(PolynomialSolver &solver, bool polish, bool reverse, int &rootCount, Complex *roots);

} // namespace polyroots::literal
