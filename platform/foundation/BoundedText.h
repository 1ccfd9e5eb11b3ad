#pragma once
// Text written up to a limit: what passes the limit is counted, not kept, so describing a
// value of megabytes for a line that shows its first kilobytes costs those kilobytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class BoundedText {
public:
    explicit BoundedText(std::size_t limit = std::string::npos) : limit_(limit) {}

    void append(std::string_view piece);
    void append(std::size_t count, char c);
    // Whether what comes next is only counted.
    bool full() const { return text_.size() >= limit_; }

    // The first `limit` bytes of the whole text (all of it when shorter).
    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }
    // The length of the whole text.
    std::size_t bytes() const { return bytes_; }

private:
    std::size_t limit_;
    std::size_t bytes_ = 0;
    std::string text_;
};

}  // namespace platform
