/*
 * Converts the UTF-8 input once to UTF-16 through ICU and keeps a position into it. Each scan
 * looks past white space from the position without moving it, and only a successful scan advances
 * the position past what it read. scanInt reads through scanLongLong and clamps the 64-bit result
 * into int range.
 */
#include "platform/foundation/NSScanner.h"

#include "platform/foundation/IcuText.h"

#include <algorithm>
#include <limits>
#include <unicode/uchar.h>

namespace {

bool skippable(char16_t c)
{
    // Tab through carriage return and U+0085 are tested directly; other separators come from ICU's
    // general category of the single UTF-16 unit.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

NSScanner::NSScanner(std::string_view text)
{
    icu::UnicodeString u = platform::toUnicode(text);
    text_.assign(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

void NSScanner::setScanLocation(std::size_t location)
{
    // A position past the end is clamped, so it reads as at the end instead of indexing out of
    // range.
    location_ = std::min(location, text_.size());
}

std::size_t NSScanner::skipped() const
{
    std::size_t at = location_;
    while (at < text_.size() && skippable(text_[at]))
        ++at;
    return at;
}

bool NSScanner::isAtEnd() const
{
    return skipped() >= text_.size();
}

bool NSScanner::scanLongLong(std::int64_t* value)
{
    std::size_t at = skipped();
    bool negative = false;
    if (at < text_.size() && (text_[at] == u'+' || text_[at] == u'-'))
        negative = text_[at++] == u'-';
    // A sign with no digit after it fails, and the position stays as it was.
    if (at >= text_.size() || text_[at] < u'0' || text_[at] > u'9')
        return false;
    // Count in the negative range so that the smallest value fits.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t result = 0;
    bool overflow = false;
    for (; at < text_.size() && text_[at] >= u'0' && text_[at] <= u'9'; ++at) {
        int digit = text_[at] - u'0';
        // The result is built as a negative number. For "-9223372036854775808" the last step gives
        // result * 10 - 8 == INT64_MIN, which a positive total could not hold. (lowest + digit) /
        // 10 is the smallest total that can take one more digit. On overflow the loop still reads
        // every digit, so the position ends after the whole run.
        if (result < (lowest + digit) / 10)
            overflow = true;
        else
            result = result * 10 - digit;
    }
    if (overflow)
        result = negative ? lowest : std::numeric_limits<std::int64_t>::max();
    else if (!negative)
        result = result == lowest ? std::numeric_limits<std::int64_t>::max() : -result;
    location_ = at;
    if (value)
        *value = result;
    return true;
}

bool NSScanner::scanInt(int* value)
{
    std::int64_t wide = 0;
    if (!scanLongLong(&wide))
        return false;
    if (value) {
        // E.g. "3000000000" scans as 3000000000 and gives INT32_MAX, and the position has still
        // moved past all ten digits.
        if (wide > std::numeric_limits<int>::max())
            *value = std::numeric_limits<int>::max();
        else if (wide < std::numeric_limits<int>::min())
            *value = std::numeric_limits<int>::min();
        else
            *value = static_cast<int>(wide);
    }
    return true;
}
