// Every line of the input solved, on one thread or several, and written out in input order.
#pragma once

#include "cli/options.h"

#include <string>

namespace polyroots::cli {

class LineSolver;
class OutputStream;
struct LineOutcome;

// Reads lines from `fd` until its end and writes each line's outcome to `out` and `err` in input
// order, with options.jobs threads solving. Lines stream through a window of a few per thread:
// memory does not grow with the number of lines. Output is flushed whenever the program would
// otherwise wait for input (or, with threads, for a result), so that a program feeding lines one
// at a time reads each answer before it sends the next line. A failed write stops the run at
// once: no further line is read or solved, and the stream keeps the error. True when every line
// was a polynomial and the input was read to its end.
bool runBatch(int fd, const Options &options, OutputStream &out, OutputStream &err);

// Writes one outcome: its messages to `err` (after flushing `out`, so that a terminal shows them
// in order), then its record to `out`. False when a write failed.
bool writeOutcome(const LineOutcome &outcome, OutputStream &out, OutputStream &err);

// The outcome of an input line, numbered from 1, that the reader cut at its maximum length.
void solveInputLine(LineSolver &solver, long lineNumber, const std::string &text, bool tooLong,
    LineOutcome &outcome);

} // namespace polyroots::cli
