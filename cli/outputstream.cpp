// Checked, buffered writes to a file descriptor.
#include "cli/outputstream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace polyroots::cli {

namespace {

// The block size of the writes: a few records of degree 22 at a time.
constexpr std::size_t blockSize = 65536;

} // namespace

OutputStream::OutputStream(int fd)
    : fd(fd)
    , buffer(blockSize)
{ }

bool OutputStream::write(std::string_view text)
{
    if (failed())
        return false;
    if (used + text.size() > buffer.size()) {
        if (!flush())
            return false;
        if (text.size() >= buffer.size())
            return writeAll(text.data(), text.size());
    }
    std::memcpy(buffer.data() + used, text.data(), text.size());
    used += text.size();
    return true;
}

bool OutputStream::flush()
{
    if (failed())
        return false;
    const std::size_t size = used;
    used = 0;
    return writeAll(buffer.data(), size);
}

bool OutputStream::writeAll(const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A write of 0 bytes for a non-empty block would repeat for ever.
            writeError = count < 0 ? errno : EIO;
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace polyroots::cli
