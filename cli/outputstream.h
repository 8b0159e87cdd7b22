// A buffered output to a file descriptor whose every write is checked.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace polyroots::cli {

// Collects text and writes it to `fd` in large blocks. The first failed write(2) (after EINTR
// retries and partial writes) ends all writing: error() is then its errno, taken in the thread
// that wrote, and every later call does nothing. With SIGPIPE ignored a closed pipe is EPIPE
// here; with it at its default, the process ends at that write, as a filter should.
class OutputStream
{
public:
    explicit OutputStream(int fd);
    OutputStream(const OutputStream &) = delete;
    OutputStream &operator=(const OutputStream &) = delete;

    // Buffers the text, writing the buffer out once it is full. False once writing has failed.
    bool write(std::string_view text);
    // Writes out what is buffered. False once writing has failed.
    bool flush();

    bool failed() const { return writeError != 0; }
    int error() const { return writeError; }

private:
    bool writeAll(const char *data, std::size_t size);

    int fd;
    std::vector<char> buffer;
    std::size_t used = 0;
    int writeError = 0;
};

} // namespace polyroots::cli
