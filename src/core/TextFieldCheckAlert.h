#pragma once
// TextFieldCheckAlert: stateless checks of a text typed by the user or taken from an
// answer. Searches use ICU regular expressions without flags and succeed on a match
// anywhere in the text; lengths count UTF-16 units. A missing text (none) fails every
// search.
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSDate.h"

#include <cstdint>
#include <optional>
#include <string>

class TextFieldCheckAlert {
public:
    TextFieldCheckAlert() = delete;

    // YES when there is nothing to show: no text, the empty text, a JSON null or any
    // value that is not a text. A text of blanks is not null.
    static bool isStringNull(const std::optional<std::string>& text);
    static bool isStringNull(const std::string& text) { return text.empty(); }
    static bool isStringNull(const char* text) { return text == nullptr || *text == '\0'; }
    static bool isStringNull(const Json& value);

    static bool isHaveSpace(const std::optional<std::string>& text);
    static bool isHaveChinese(const std::optional<std::string>& text);
    static bool isHaveNum(const std::optional<std::string>& text);
    static bool isHaveWord(const std::optional<std::string>& text);
    // The punctuation class ":`'-,;.!@#$%^&*(){}+?></" as ICU reads it ("'-," is the
    // range ' to comma; the hyphen itself is no member).
    static bool isHaveCharacter(const std::optional<std::string>& text);
    // The length compared with n widened to 64 bits unsigned (a negative n is huge).
    static bool isLengthOverGivenLength(const std::optional<std::string>& text, std::int32_t length);
    static bool isLengthUnderGivenLength(const std::optional<std::string>& text, std::int32_t length);
    // At least two of letters, digits and punctuation.
    static bool isRightUserPassword(const std::optional<std::string>& text);
    // "yyyy-MM-dd hh:mm:ss" (12-hour clock, no day period) in the device's locale and zone.
    static std::string converDateForString(const NSDate& date);
    static bool isFirstIsNumOne(const std::optional<std::string>& text);
    // Exactly eleven ASCII digits beginning with "1".
    static bool isRightPhone(const std::optional<std::string>& text);
    // YES when something is left after removing digits, then blanks, from both ends.
    static bool isAllNumber(const std::optional<std::string>& text);
    static bool isEmail(const std::optional<std::string>& text);
    // One 32-bit integer (blanks around it allowed) and nothing else.
    static bool isPureInt(const std::optional<std::string>& text);
    // Fifteen digits, or seventeen digits followed by a digit, "x" or "X".
    static bool validateIdentityCard(const std::optional<std::string>& text);
};
