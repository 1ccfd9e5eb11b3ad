/*
 * Reads dynamic Json values loosely: integerValue, doubleValue and boolValue turn booleans,
 * numbers and leading text into numbers or truth values, and description renders any value as
 * text. Collections go through the recursive describe, which writes into a BoundedText level by
 * level, quotes texts through appendQuotedIfNeeded and calls description back for other scalars.
 * The field and element readers hand back one static JSON null in place of a missing or mistyped
 * entry, so text, integer and number chain lookups without checks.
 */
#include "platform/foundation/JsonValues.h"

#include "platform/foundation/Json.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

const char* skipSpaces(const char* p)
{
    // The cast to unsigned char keeps bytes at or above 0x80 from reaching isspace as negative
    // values, which is undefined.
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

std::int64_t clampToInt64(double d)
{
    // Casting NaN or a value outside the int64 range is undefined, so NaN becomes 0 and values at
    // or beyond plus or minus 2^63 become the range's ends.
    if (std::isnan(d))
        return 0;
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::string numberText(const Json& value)
{
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Whole reals below 1e15 print without a fraction (3.0 gives "3"); other numbers use the
        // text dump writes.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
    }
    return value.dump();
}

// Texts are quoted in a collection's description unless they are plain words.
void appendQuotedIfNeeded(const std::string& text, BoundedText& out)
{
    // An empty text counts as not plain and comes out as a pair of quotes; bytes at or above 0x80
    // count as plain, so UTF-8 words stay unquoted.
    bool plain = !text.empty();
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '_' || c == '.' || c >= 0x80))
            plain = false;
    if (plain)
        return out.append(text);
    out.append(1, '"');
    std::size_t start = 0;
    // Runs of ordinary bytes are copied whole and only quote, backslash and newline are escaped,
    // so the text a"b comes out as "a\"b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"' && c != '\\' && c != '\n')
            continue;
        out.append(std::string_view(text).substr(start, i - start));
        out.append(c == '\n' ? "\\n" : c == '"' ? "\\\"" : "\\\\");
        start = i + 1;
    }
    out.append(std::string_view(text).substr(start));
    out.append(1, '"');
}

void describe(const Json& value, int level, BoundedText& out)
{
    // Entries sit one level deeper than their brackets: at level 0 they get 4 spaces and the
    // closing bracket none, so {"a":[1]} becomes "{\n    a = (\n        1\n    );\n}".
    const std::size_t indent = static_cast<std::size_t>(level + 1) * 4;
    const std::size_t closing = static_cast<std::size_t>(level) * 4;
    if (value.is_object()) {
        out.append("{\n");
        for (auto it = value.begin(); it != value.end(); ++it) {
            out.append(indent, ' ');
            appendQuotedIfNeeded(it.key(), out);
            out.append(" = ");
            describe(it.value(), level + 1, out);
            out.append(";\n");
        }
        out.append(closing, ' ');
        out.append("}");
    } else if (value.is_array()) {
        out.append("(\n");
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.append(indent, ' ');
            describe(value[i], level + 1, out);
            out.append(i + 1 < value.size() ? ",\n" : "\n");
        }
        out.append(closing, ' ');
        out.append(")");
    } else if (value.is_string()) {
        appendQuotedIfNeeded(value.get_ref<const std::string&>(), out);
    } else {
        // Null, numbers, booleans and data take description's text; texts took the quoting branch
        // above.
        out.append(description(value));
    }
}

}  // namespace

std::int64_t integerValue(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned())
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    if (value.is_number_float())
        return clampToInt64(value.get<double>());
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const char* p = skipSpaces(text.c_str());
        // The sign is noted before the digits are read: "  -42x" skips the spaces, reads 42 and
        // returns -42.
        bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        std::int64_t result = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            int digit = *p - '0';
            // Stops before result * 10 + digit could pass the int64 maximum and answers with the
            // range's end on the text's side instead.
            if (result > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
                return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
            result = result * 10 + digit;
        }
        return negative ? -result : result;
    }
    return 0;
}

double doubleValue(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number())
        return value.get<double>();
    // strtod reads the leading number and ignores what follows; a text with no number gives 0.
    if (value.is_string())
        return std::strtod(value.get_ref<const std::string&>().c_str(), nullptr);
    return 0;
}

bool boolValue(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const char* p = skipSpaces(value.get_ref<const std::string&>().c_str());
        if (*p == 'Y' || *p == 'y' || *p == 'T' || *p == 't')
            return true;
        if (*p == '-' || *p == '+')
            ++p;
        // Leading zeros are skipped, so "-007" is true through its 7 while "000" reaches the end
        // and is false.
        while (*p == '0')
            ++p;
        return *p >= '1' && *p <= '9';
    }
    return false;
}

std::string description(const Json& value)
{
    if (value.is_null())
        return "<null>";
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number())
        return numberText(value);
    if (value.is_binary()) {
        static const char hex[] = "0123456789abcdef";
        std::string out = "<";
        const auto& bytes = value.get_binary();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Bytes are grouped four at a time: bytes 01 02 03 04 05 print as <01020304 05>.
            if (i && i % 4 == 0)
                out += ' ';
            out += hex[bytes[i] >> 4];
            out += hex[bytes[i] & 15];
        }
        return out + ">";
    }
    BoundedText out;
    describe(value, 0, out);
    return out.take();
}

void describe(const Json& value, BoundedText& out)
{
    // A top-level text is written as it is, without quotes, as description gives it; only texts
    // inside collections are quoted.
    if (value.is_object() || value.is_array())
        describe(value, 0, out);
    else if (value.is_string())
        out.append(value.get_ref<const std::string&>());
    else
        out.append(description(value));
}

std::optional<std::string> textValue(const Json& value, BooleanText booleans)
{
    if (value.is_string())
        return value.get<std::string>();
    // With BooleanText::AsNumber a boolean becomes "1" or "0" through description; otherwise
    // booleans give none.
    if (value.is_number() || (value.is_boolean() && booleans == BooleanText::AsNumber))
        return description(value);
    return std::nullopt;
}

const Json& field(const Json& record, std::string_view key)
{
    // A function-local static, so the returned reference stays valid for the rest of the program.
    static const Json null;
    if (!record.is_object())
        return null;
    auto found = record.find(std::string(key));
    return found == record.end() ? null : *found;
}

const Json& element(const Json& list, std::size_t index)
{
    static const Json null;
    return list.is_array() && index < list.size() ? list[index] : null;
}

std::optional<std::string> text(const Json& record, std::string_view key)
{
    return textValue(field(record, key));
}

std::int64_t integer(const Json& record, std::string_view key, std::int64_t fallback)
{
    const Json& value = field(record, key);
    // Only a missing key or JSON null takes the fallback; a text such as "abc" still reads as 0.
    return value.is_null() ? fallback : integerValue(value);
}

double number(const Json& record, std::string_view key, double fallback)
{
    const Json& value = field(record, key);
    return value.is_null() ? fallback : doubleValue(value);
}

}  // namespace platform
