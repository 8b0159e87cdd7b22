// Running the console solver as a child process, with its standard streams through pipes.
#pragma once

#include <string>
#include <vector>

namespace polyroots::testing {

struct ProcessResult
{
    std::string out;
    std::string err;
    int status = -1; // the exit status, or -1 when the process did not exit normally
};

// Runs the solver with `arguments`, feeding it `input` and then end of input, and collects both
// output streams. Gives up after 60 s, killing it (status -1).
ProcessResult runSolver(const std::vector<std::string> &arguments, const std::string &input);

// A child that is still running, for conversations one line at a time.
class SolverSession
{
public:
    explicit SolverSession(const std::vector<std::string> &arguments);
    ~SolverSession();
    SolverSession(const SolverSession &) = delete;
    SolverSession &operator=(const SolverSession &) = delete;

    void send(const std::string &text);
    // Reads standard output until it ends with `suffix` or `seconds` pass; what was read.
    std::string readUntil(const std::string &suffix, int seconds);
    // Closes its input and waits for it: the exit status.
    int finish();

private:
    int pid = -1;
    int inFd = -1;
    int outFd = -1;
    std::string pending;
};

} // namespace polyroots::testing
