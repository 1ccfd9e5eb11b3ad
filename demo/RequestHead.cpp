#include "demo/RequestHead.h"

namespace demo {

HeadState HeadScanner::scan(std::string_view bytes, const HeadBounds& bounds)
{
    for (; scanned_ < bytes.size(); ++scanned_) {
        if (bytes[scanned_] != '\n')
            continue;
        // The server's parser ends the head at a line that is only CRLF; a bare LF line is
        // a header line it skips.
        const bool empty = scanned_ == lineStart_ + 1 && bytes[lineStart_] == '\r';
        if (empty && lines_ > 0)
            return scanned_ < bounds.bytes ? HeadState::whole : HeadState::tooLong;
        ++lines_;
        lineStart_ = scanned_ + 1;
        if (lines_ - 1 > bounds.lines)
            return HeadState::tooManyLines;
    }
    if (bytes.size() > bounds.bytes)
        return lines_ == 0 ? HeadState::addressTooLong : HeadState::tooLong;
    return HeadState::partial;
}

}  // namespace demo
