// Lines from a file descriptor.
#include "cli/linereader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace polyroots::cli {

// Hands out a descriptor's bytes as lines, cut from one block of 65536 bytes. next() scans between
// position and filled and calls refill() only where the two meet, so beforeRead runs once per
// refill and not once per line. refill() goes through waitForInput() only when a stopped callback
// was given. Once ended is set, by the end of input, a stop or an error, nothing more is read.
LineReader::LineReader(int fd, std::function<void()> beforeRead, std::function<bool()> stopped)
    : fd(fd)
    , beforeRead(std::move(beforeRead))
    , stopped(std::move(stopped))
    , buffer(65536)
{ }

bool LineReader::waitForInput()
{
    // Often enough that a stop is seen at once for a person, rarely enough to cost nothing.
    constexpr int checkMilliseconds = 50;
    pollfd request {fd, POLLIN, 0};
    while (!stopped()) {
        const int ready = ::poll(&request, 1, checkMilliseconds);
        if (ready != 0 && !(ready < 0 && errno == EINTR))
            return true; // input, its end, or an error that read() will report
    }
    return false;
}

bool LineReader::refill()
{
    if (ended)
        return false;
    if (beforeRead)
        beforeRead();
    while (true) {
        if (stopped && !waitForInput()) {
            ended = true;
            return false;
        }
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
        // A last line without an end still counts, but after a read error the part already
        // gathered is not reported as a line.
        if (position == filled && !refill())
            return any && readError == 0;
        // The "\n" of a "\r\n" is dropped here, at the next byte wanted, and not when the "\r" is
        // seen: the two may lie in different blocks, and looking ahead could block before the
        // finished line is returned.
        if (afterCarriageReturn) {
            afterCarriageReturn = false;
            if (buffer[position] == '\n') {
                ++position;
                continue;
            }
        }
        any = true;
        const char *start = buffer.data() + position;
        const char *stop = buffer.data() + filled;
        const char *end = std::find_if(start, stop, [](char c) { return c == '\n' || c == '\r'; });
        const std::size_t length = static_cast<std::size_t>(end - start);
        // Falls to 0 once the line is full; position still moves past the excess, which would
        // otherwise come back as a line of its own.
        const std::size_t room = maxLineLength - std::min(maxLineLength, line.size());
        if (length > room)
            tooLong = true;
        line.append(start, std::min(length, room));
        position += length;
        if (end != stop) {
            afterCarriageReturn = *end == '\r';
            ++position;
            return true;
        }
    }
}

} // namespace polyroots::cli
