#pragma once
// Where a request's head (its request line and header lines, up to the empty line) ends
// in the bytes a connection has sent so far, and whether it stays within bounds: the
// server reads heads before a worker takes the request, and a head that never ends must
// not be kept for ever.
#include <cstddef>
#include <string_view>

namespace demo {

struct HeadBounds {
    std::size_t lines = 100;        // header lines, the request line aside
    std::size_t bytes = 128 << 10;  // the whole head
};

enum class HeadState {
    partial,         // no end yet
    whole,           // ends with an empty line
    tooManyLines,    // more header lines than allowed
    tooLong,         // more bytes than allowed
    addressTooLong,  // the request line alone is past the bytes allowed
};

class HeadScanner {
public:
    // `bytes` starts at the request and only grows between calls; each call looks at what
    // the last one had not seen.
    HeadState scan(std::string_view bytes, const HeadBounds& bounds);
    // For the next request on the connection.
    void reset() { *this = HeadScanner(); }

private:
    std::size_t scanned_ = 0;
    std::size_t lineStart_ = 0;
    std::size_t lines_ = 0;  // ended lines, the request line included
};

}  // namespace demo
