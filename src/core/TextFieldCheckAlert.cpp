/*
 * Text checks built as thin wrappers. Searches go through found, which fails on a missing text
 * before any regex runs. Length checks compare UTF-16 lengths with a widened limit. The other
 * checks combine these or use an ICU scan, NSScanner or a whole-text match, and no check keeps
 * state between calls.
 */
#include "src/core/TextFieldCheckAlert.h"

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSScanner.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"

#include <unicode/uchar.h>

namespace {

bool found(const std::optional<std::string>& text, std::string_view pattern)
{
    return text && platform::regexFound(*text, pattern);
}

std::uint64_t lengthOf(const std::string& text)
{
    // "中文" counts 2, and a character outside the BMP, such as an emoji, counts 2 as well.
    return platform::utf16Length(text);
}

std::uint64_t widened(std::int32_t n)
{
    // -1 becomes 2^64-1, so for a present text the over-length check is then always false and the
    // under-length check always true.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
}

// The text without Unicode decimal digits at either end (digits inside stay).
std::string trimDigits(const std::string& text)
{
    icu::UnicodeString u = platform::toUnicode(text);
    int32_t start = 0;
    int32_t end = u.length();
    // Steps by code points and tests Unicode decimal digits, so "١٢ab34" trims to "ab".
    while (start < end && u_isdigit(u.char32At(start))) {
        start = u.moveIndex32(start, 1);
    }
    // Stops at `start`, so a text of digits only trims to the empty text.
    while (end > start) {
        int32_t previous = u.moveIndex32(end, -1);
        if (!u_isdigit(u.char32At(previous))) {
            break;
        }
        end = previous;
    }
    return platform::toUtf8(u.tempSubStringBetween(start, end));
}

}  // namespace

bool TextFieldCheckAlert::isStringNull(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

bool TextFieldCheckAlert::isStringNull(const Json& value)
{
    // A JSON number, even 0, counts as null here, like any other non-text.
    return !value.is_string() || value.get_ref<const std::string&>().empty();
}

bool TextFieldCheckAlert::isHaveSpace(const std::optional<std::string>& text)
{
    return found(text, "[\\s]+");
}

bool TextFieldCheckAlert::isHaveChinese(const std::optional<std::string>& text)
{
    // The range also covers kana and the CJK radicals, not only Chinese ideographs.
    return found(text, "[\u2E80-\u9FFF]+");
}

bool TextFieldCheckAlert::isHaveNum(const std::optional<std::string>& text)
{
    // ICU's \d matches any Unicode decimal digit, not only 0-9.
    return found(text, "[\\d]+");
}

bool TextFieldCheckAlert::isHaveWord(const std::optional<std::string>& text)
{
    return found(text, "[A-Za-z]+");
}

bool TextFieldCheckAlert::isHaveCharacter(const std::optional<std::string>& text)
{
    return found(text, "[:`'-,;.!@#$%^&*(){}+?></]+");
}

bool TextFieldCheckAlert::isLengthOverGivenLength(const std::optional<std::string>& text, std::int32_t length)
{
    return text && lengthOf(*text) > widened(length);
}

bool TextFieldCheckAlert::isLengthUnderGivenLength(const std::optional<std::string>& text, std::int32_t length)
{
    return text && lengthOf(*text) < widened(length);
}

bool TextFieldCheckAlert::isRightUserPassword(const std::optional<std::string>& text)
{
    int count = 0;
    count += isHaveWord(text) ? 1 : 0;
    count += isHaveNum(text) ? 1 : 0;
    count += isHaveCharacter(text) ? 1 : 0;
    // Blanks count toward none of the three classes: "abc123" scores 2 and passes, "abcdef" scores
    // 1 and fails.
    return count >= 2;
}

std::string TextFieldCheckAlert::converDateForString(const NSDate& date)
{
    NSDateFormatter formatter("yyyy-MM-dd hh:mm:ss");
    return formatter.stringFromDate(date);
}

bool TextFieldCheckAlert::isFirstIsNumOne(const std::optional<std::string>& text)
{
    // Compares the first byte, so only an ASCII '1' counts.
    return text && !text->empty() && (*text)[0] == '1';
}

bool TextFieldCheckAlert::isRightPhone(const std::optional<std::string>& text)
{
    // The search finds eleven digits anywhere; the length bound of under 12 units makes that match
    // the whole text. "13800138000" passes, and "a13800138000", 12 units long, fails.
    return found(text, "1[0-9]{10}") && isLengthUnderGivenLength(text, 12);
}

bool TextFieldCheckAlert::isAllNumber(const std::optional<std::string>& text)
{
    if (!text) {
        return false;
    }
    // "12 34" trims to " ", then to "", giving false; "12a" leaves "a", giving true.
    return platform::utf16Length(platform::trimWhitespaceAndNewlines(trimDigits(*text))) > 0;
}

bool TextFieldCheckAlert::isEmail(const std::optional<std::string>& text)
{
    return found(text, "\\b([a-zA-Z0-9%_.+\\-]+)@([a-zA-Z0-9.\\-]+?\\.[a-zA-Z]{2,6})\\b");
}

bool TextFieldCheckAlert::isPureInt(const std::optional<std::string>& text)
{
    if (!text) {
        return false;
    }
    NSScanner scanner(*text);
    int value = 0;
    // "42" passes; "42a" and "4.2" fail because the scanner is not at the end.
    return scanner.scanInt(&value) && scanner.isAtEnd();
}

bool TextFieldCheckAlert::validateIdentityCard(const std::optional<std::string>& text)
{
    if (!text || text->empty()) {
        return false;
    }
    // The anchored pattern must cover the whole text: 14 digits plus one gives 15, 17 digits plus
    // one gives 18.
    return platform::regexMatchesWhole(*text, "^(\\d{14}|\\d{17})(\\d|[xX])$");
}
