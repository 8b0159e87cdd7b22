// Solving the lines of the input in order, or in parallel with the results kept in order.
#include "cli/batchrunner.h"

#include "cli/linereader.h"
#include "cli/linesolver.h"
#include "cli/outputstream.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace polyroots::cli {

namespace {

bool reportReadError(const LineReader &reader, OutputStream &err)
{
    if (reader.error() == 0)
        return true;
    err.write("polyroots-solve: cannot read the input: "
        + std::string(std::strerror(reader.error())) + "\n");
    return false;
}

bool runSequentially(int fd, const Options &options, OutputStream &out, OutputStream &err)
{
    // A flush before a read that fails ends the input there, instead of waiting for a line that
    // could not be answered.
    const auto flush = [&out] { out.flush(); };
    const auto failed = [&out] { return out.failed(); };
    LineReader reader(fd, flush, failed);
    LineSolver solver(options);
    LineOutcome outcome;
    std::string line;
    bool tooLong = false;
    bool allSolved = true;
    for (long number = 1; reader.next(line, tooLong); ++number) {
        solveInputLine(solver, number, line, tooLong, outcome);
        if (!writeOutcome(outcome, out, err))
            return false;
        allSolved = allSolved && !outcome.failed;
    }
    return reportReadError(reader, err) && allSolved;
}

// A ring of slots, each holding one line from its reading to its writing. Sequence number s
// lives in slot s % size. Lines below `read` have been read, below `claimed` are being solved or
// solved, below `written` are out; a slot is reused only once its line is written.
class Pipeline
{
public:
    Pipeline(const Options &options, OutputStream &out, OutputStream &err)
        : options(options)
        , out(out)
        , err(err)
        , slots(static_cast<std::size_t>(options.jobs) * 16)
    { }

    bool run(int fd)
    {
        std::vector<std::thread> workers;
        for (int i = 0; i < options.jobs; ++i)
            workers.emplace_back([this] { solveLines(); });
        std::thread writer([this] { writeLines(); });
        LineReader reader(fd, nullptr, [this] { return stopped.load(); });
        readLines(reader);
        for (std::thread &worker : workers)
            worker.join();
        writer.join();
        return reportReadError(reader, err) && allSolved;
    }

private:
    struct Slot
    {
        long number = 0;
        std::string text;
        bool tooLong = false;
        bool solved = false;
        LineOutcome outcome;
    };

    Slot &slot(long sequence) { return slots[static_cast<std::size_t>(sequence) % slots.size()]; }

    void readLines(LineReader &reader)
    {
        const long size = static_cast<long>(slots.size());
        for (long sequence = 0;; ++sequence) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                slotFree.wait(lock, [&] { return sequence - written < size || stopped; });
            }
            // The slot is nobody else's until `read` passes it.
            Slot &next = slot(sequence);
            const bool any = !stopped && reader.next(next.text, next.tooLong);
            std::lock_guard<std::mutex> lock(mutex);
            if (!any || stopped) {
                inputEnded = true;
                lineReady.notify_all();
                resultReady.notify_one();
                return;
            }
            next.number = sequence + 1;
            next.solved = false;
            read = sequence + 1;
            lineReady.notify_one();
        }
    }

    void solveLines()
    {
        LineSolver solver(options);
        while (true) {
            long sequence = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                lineReady.wait(lock, [&] { return claimed < read || inputEnded || stopped; });
                if (claimed == read || stopped)
                    return;
                sequence = claimed++;
            }
            Slot &line = slot(sequence);
            solveInputLine(solver, line.number, line.text, line.tooLong, line.outcome);
            std::lock_guard<std::mutex> lock(mutex);
            line.solved = true;
            if (sequence == written)
                resultReady.notify_one();
        }
    }

    void writeLines()
    {
        // Flushed when nothing was ready for this long: often enough for a program that waits
        // on each answer, rarely enough that a batch writes in large blocks.
        constexpr std::chrono::milliseconds idle(10);
        while (true) {
            std::unique_lock<std::mutex> lock(mutex);
            const auto ready = [&] {
                return (written < read && slot(written).solved) || (inputEnded && written == read);
            };
            if (!resultReady.wait_for(lock, idle, ready)) {
                lock.unlock();
                if (!out.flush()) {
                    stop();
                    return;
                }
                continue;
            }
            if (written == read)
                return;
            Slot &line = slot(written);
            lock.unlock();
            if (!writeOutcome(line.outcome, out, err)) {
                stop();
                return;
            }
            allSolved = allSolved && !line.outcome.failed;
            lock.lock();
            ++written;
            slotFree.notify_one();
        }
    }

    // After a failed write: the reader, the solvers and the writer each end at their next step.
    void stop()
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
        slotFree.notify_all();
        lineReady.notify_all();
    }

    const Options &options;
    OutputStream &out;
    OutputStream &err;
    std::vector<Slot> slots;
    std::mutex mutex;
    std::condition_variable slotFree;
    std::condition_variable lineReady;
    std::condition_variable resultReady;
    long read = 0;
    long claimed = 0;
    long written = 0;
    bool inputEnded = false;
    std::atomic<bool> stopped {false};
    bool allSolved = true; // the writer's alone until it is joined
};

} // namespace

bool writeOutcome(const LineOutcome &outcome, OutputStream &out, OutputStream &err)
{
    if (!outcome.err.empty() && !(out.flush() && err.write(outcome.err) && err.flush()))
        return false;
    return out.write(outcome.out);
}

void solveInputLine(LineSolver &solver, long lineNumber, const std::string &text, bool tooLong,
    LineOutcome &outcome)
{
    const std::string where = "line " + std::to_string(lineNumber);
    if (!tooLong) {
        solver.solve(lineNumber, where, text, outcome);
        return;
    }
    outcome.out.clear();
    outcome.err = "polyroots-solve: " + where + ": longer than " + std::to_string(maxLineLength)
        + " characters\n";
    outcome.failed = true;
}

bool runBatch(int fd, const Options &options, OutputStream &out, OutputStream &err)
{
    if (options.jobs <= 1)
        return runSequentially(fd, options, out, err);
    Pipeline pipeline(options, out, err);
    return pipeline.run(fd);
}

} // namespace polyroots::cli
