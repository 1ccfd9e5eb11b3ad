#pragma once
// A scanner over a text (NSScanner with its default settings): white space and line
// breaks before a value are skipped; positions count UTF-16 units.
#include <cstdint>
#include <string>
#include <string_view>

class NSScanner {
public:
    explicit NSScanner(std::string_view text);
    static NSScanner scannerWithString(std::string_view text) { return NSScanner(text); }

    // Scans an optional "+" or "-" and ASCII decimal digits into a 32-bit integer (an
    // overflowing value gives INT32_MAX or INT32_MIN). False, with the position unchanged,
    // when no digits stand there.
    bool scanInt(int* value);
    bool scanLongLong(std::int64_t* value);
    // True when nothing but skippable characters is left.
    bool isAtEnd() const;
    std::size_t scanLocation() const { return location_; }
    void setScanLocation(std::size_t location);

private:
    std::size_t skipped() const;

    std::u16string text_;
    std::size_t location_ = 0;
};
