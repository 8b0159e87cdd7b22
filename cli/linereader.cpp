// Lines from a file descriptor.
#include "cli/linereader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace polyroots::cli {

LineReader::LineReader(int fd, std::function<void()> beforeRead)
    : fd(fd)
    , beforeRead(std::move(beforeRead))
    , buffer(65536)
{ }

bool LineReader::refill()
{
    if (ended)
        return false;
    if (beforeRead)
        beforeRead();
    while (true) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count > 0) {
            position = 0;
            filled = static_cast<std::size_t>(count);
            return true;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            readError = errno;
        ended = true;
        return false;
    }
}

bool LineReader::next(std::string &line, bool &tooLong)
{
    line.clear();
    tooLong = false;
    bool any = false;
    while (true) {
        if (position == filled && !refill())
            return any && readError == 0;
        any = true;
        const char *start = buffer.data() + position;
        const std::size_t available = filled - position;
        const void *newline = std::memchr(start, '\n', available);
        const std::size_t length = newline ? static_cast<const char *>(newline) - start : available;
        const std::size_t room = maxLineLength - std::min(maxLineLength, line.size());
        if (length > room)
            tooLong = true;
        line.append(start, std::min(length, room));
        position += newline ? length + 1 : length;
        if (newline)
            return true;
    }
}

} // namespace polyroots::cli
