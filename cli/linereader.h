// Lines from a file descriptor, read in blocks, each of bounded length.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace polyroots::cli {

// Longer lines are cut here: a polynomial of the highest degree with every coefficient in 17
// digits takes about 250 KB, and the bound keeps the memory of each line in flight.
inline constexpr std::size_t maxLineLength = 1 << 20;

class LineReader
{
public:
    // `beforeRead` runs before every read from the descriptor, which may block: the moment to
    // flush what is written so far, so that a program feeding lines one at a time sees answers.
    // While `stopped` (when given) is false the reader waits for input; once it returns true the
    // input counts as ended, also while a read is waiting.
    LineReader(int fd, std::function<void()> beforeRead, std::function<bool()> stopped = nullptr);

    // The next line without its end: "\n", "\r\n" or a lone "\r" (so that a carriage return never
    // joins two lines); a last line without one counts too. False at the end of the input, when
    // stopped, or on a read error (then error() is its errno). A line longer than maxLineLength
    // comes back cut to that length, with `tooLong` set; the rest of it is skipped.
    bool next(std::string &line, bool &tooLong);

    int error() const { return readError; }

private:
    bool refill();
    bool waitForInput();

    int fd;
    std::function<void()> beforeRead;
    std::function<bool()> stopped;
    std::vector<char> buffer;
    std::size_t position = 0;
    std::size_t filled = 0;
    bool ended = false;
    bool afterCarriageReturn = false; // a '\n' that comes next ends no further line
    int readError = 0;
};

} // namespace polyroots::cli
