#pragma once
// NSString(Additions): small text helpers of the application (UTF-8 texts). Only `trim`
// is used by the screens today; the rest are offered.
#include "platform/foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NSStringAdditions {

// A new random UUID: 36 characters, upper-case hexadecimal in groups 8-4-4-4-12.
std::string generateGuid();
// Every character white space or a line break (true for the empty text).
bool isWhitespaceAndNewlines(std::string_view text);
// Empty, or nothing left after removing white space (not line breaks) at both ends.
bool isEmptyOrWhitespace(std::string_view text);

// A query string ("a=1&b=2;c=3") as a dictionary of texts: pieces split at runs of "&"
// and ";", each piece with exactly one "=" an entry (percent escapes decoded as UTF-8),
// a later key replacing an earlier one. A piece whose escapes are not valid is skipped.
Json queryDictionaryUsingEncoding(std::string_view text);
// The text with the dictionary appended as a query ("?" or, when the text has one, "&"),
// in the dictionary's order; in each value "?", "=" and " " are escaped, keys are not.
std::string stringByAddingQueryDictionary(std::string_view text, const Json& dictionary);

// -1, 0 or 1: versions split at "a"; the first parts compared as texts, then the one
// with fewer parts counts as later, then the second parts compared as integers.
int versionStringCompare(std::string_view text, std::string_view other);

// Every run of white space replaced; none without a replacement.
std::optional<std::string> replacedWhiteSpacsByString(
    std::string_view text, const std::optional<std::string>& replacement);

// The text without white space and line breaks at both ends.
std::string trim(std::string_view text);

// JSON text laid out with line breaks and four-blank indentation (strings untouched).
std::string formatJSON(std::string_view text);

// Equal character for character.
bool eq(std::string_view text, std::string_view other);

// "1023B", "1.5KB", "1.00MB", "1.000GB".
std::string bytesToAvaiUnit(std::int64_t bytes);

// Now as "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", and seconds since 1970 with six decimals.
std::string getFormatTimeString();
std::string getFormatDateString();
std::string getFormatTimeStampString();

// Percent-encoding of the UTF-8 bytes, "!*'();:@&=+$,/?%#[]" escaped too.
std::string URLEncoding(std::string_view text);
// "+" read as " ", then percent escapes decoded; none when they are not valid UTF-8.
std::optional<std::string> URLDecoding(std::string_view text);

}  // namespace NSStringAdditions
