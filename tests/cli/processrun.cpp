// Running the console solver as a child process.
#include "processrun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace polyroots::testing {

namespace {

// Runs the solver as a child process through pipes, either in one go or as a conversation. Both
// ways create the pipes, fork through spawn, close the child's ends in the parent, then exchange
// text and reap the child with waitFor. runSolver does all of this in a single call, while
// SolverSession keeps the pid and two descriptors between calls until finish or the destructor
// releases them.
void makePipe(int fds[2])
{
    // Close-on-exec keeps the parent's pipe ends out of the solver; holding a write end of its own
    // input, it would never see end of input. The copies dup2 makes lack the flag, so streams 0 to
    // 2 survive execv.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
}

// Starts the solver with the given ends of pipes as its standard streams (-1: inherit).
int spawn(const std::vector<std::string> &arguments, int in, int out, int err)
{
    std::vector<char *> argv;
    std::string program = POLYROOTS_SOLVE_PATH; // set by the build
    argv.push_back(program.data());
    // execv takes writable pointers, which point into these strings, so copies must not change or
    // go away before the call.
    std::vector<std::string> copies = arguments;
    for (std::string &argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        if (err >= 0)
            dup2(err, 2);
        execv(argv[0], argv.data());
        // _exit skips exit handlers and the flushing of stdio buffers inherited from the parent. A
        // failed execv thus shows up as status 127.
        _exit(127);
    }
    return pid;
}

int waitFor(int pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult runSolver(const std::vector<std::string> &arguments, const std::string &input)
{
    int in[2], out[2], err[2];
    makePipe(in);
    makePipe(out);
    makePipe(err);
    const int pid = spawn(arguments, in[0], out[1], err[1]);
    // While the parent held a write end of out or err, reading that pipe would never reach its
    // end.
    close(in[0]);
    close(out[1]);
    close(err[1]);

    // One loop over all three pipes, so that neither side blocks on a full pipe.
    ProcessResult result;
    std::size_t sent = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // poll skips negative descriptors, so a finished stream keeps its slot and the indexes
        // stay fixed.
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        if (!outOpen)
            fds[0].fd = -1;
        if (!errOpen)
            fds[1].fd = -1;
        // Waking at least once a second lets the deadline be checked even when the child is
        // silent.
        if (poll(fds, 3, 1000) < 0 && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            // The output so far is kept, and waitFor below reaps the child and gives -1 for the
            // signal.
            kill(pid, SIGKILL);
            break;
        }
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // A hang-up can leave data in the pipe, so only a read of 0 or a real error ends the
            // stream.
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0)
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR)
                (i == 0 ? outOpen : errOpen) = false;
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t count = write(inFd, input.data() + sent, input.size() - sent);
            if (count > 0)
                sent += static_cast<std::size_t>(count);
            if (count < 0 || sent == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0)
        close(inFd);
    close(out[0]);
    close(err[0]);
    result.status = waitFor(pid);
    return result;
}

SolverSession::SolverSession(const std::vector<std::string> &arguments)
{
    int in[2], out[2];
    makePipe(in);
    makePipe(out);
    pid = spawn(arguments, in[0], out[1], -1);
    close(in[0]);
    close(out[1]);
    inFd = in[1];
    outFd = out[0];
}

SolverSession::~SolverSession()
{
    if (pid > 0) {
        // Killing first ends the output, so finish cannot wait on a child that is still busy.
        // After an explicit finish pid is -1 and nothing happens here.
        kill(pid, SIGKILL);
        finish();
    }
}

void SolverSession::send(const std::string &text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t count = write(inFd, text.data() + sent, text.size() - sent);
        if (count <= 0)
            throw std::runtime_error("write to the solver failed");
        sent += static_cast<std::size_t>(count);
    }
}

std::string SolverSession::readUntil(const std::string &suffix, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Only the end of the text counts: with suffix "b", "ab" matches but "abc" reads on.
    while (!(pending.size() >= suffix.size()
        && pending.compare(pending.size() - suffix.size(), suffix.size(), suffix) == 0)) {
        // Recomputed on each pass, so output arriving in pieces does not extend the time allowed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fd = {outFd, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = read(outFd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
    }
    std::string text;
    // Leaves pending empty for the next call. Text cut short by the deadline or end of output is
    // returned too, so callers must check for the suffix.
    text.swap(pending);
    return text;
}

int SolverSession::finish()
{
    // Closed before the reading below, since a child waiting for more input would otherwise keep
    // its output open.
    if (inFd >= 0)
        close(inFd);
    inFd = -1;
    // Read to the end, so that the child never meets a closed pipe on its way out.
    char buffer[4096];
    while (outFd >= 0 && read(outFd, buffer, sizeof buffer) > 0) { }
    if (outFd >= 0)
        close(outFd);
    outFd = -1;
    const int status = pid > 0 ? waitFor(pid) : -1;
    pid = -1;
    return status;
}

} // namespace polyroots::testing
