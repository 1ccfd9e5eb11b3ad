#pragma once
// A request's body, read through httplib's content reader under a limit that holds for
// every form of transfer: httplib refuses a stated length past its own limit (and skips
// those bytes), but would keep a chunked body whole, however long it runs.
#include <httplib.h>

#include <cstddef>
#include <string>

namespace demo {

struct RequestBody {
    std::string text;  // the body; empty when refused, and for multipart bodies (the protocol has none)
    int refusal = 0;   // 0, or 413: past the limit (read to its end and dropped), 400: cut short or malformed
};

// `response` is where httplib noted why it stopped reading.
RequestBody readRequestBody(
    const httplib::Response& response, const httplib::ContentReader& reader, bool multipart, std::size_t limit);

}  // namespace demo
