#pragma once
// Texts from printf-style formats, as the platform's stringWithFormat: builds them:
// "%@" prints a value's description (a text, a number, a Json value), the C conversions
// (%d %ld %lld %u %x %f %.2f %0.1g %s %c %%) work as in printf. A conversion whose
// argument is missing prints nothing; an argument of another kind is converted
// (a text for %d is read as its leading integer, a number for %@ is described).
#include "platform/foundation/BoundedText.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class FormatArg {
public:
    // A Json value is referred to, not copied: an argument lives as long as the format that
    // reads it (an answer of megabytes is not copied to log a line).
    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string, const Json*, const void*>;

    template <typename T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char>) FormatArg(T v)
        : value_(static_cast<std::int64_t>(v))
    {
    }
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : value_(static_cast<std::uint64_t>(v))
    {
    }
    FormatArg(bool v) : value_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    FormatArg(char v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(static_cast<double>(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "(null)")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(const Json& v) : value_(&v) {}
    FormatArg(const void* v) : value_(v) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

std::string formatWithArgs(std::string_view format, const std::vector<FormatArg>& args);
// The first `limit` bytes of the same text, the rest (a value's description included)
// only counted: `bytes()` is the whole text's length.
BoundedText formatWithArgs(std::string_view format, const std::vector<FormatArg>& args, std::size_t limit);

}  // namespace platform

// The platform's stringWithFormat:.
template <typename... Args>
std::string stringWithFormat(std::string_view format, const Args&... args)
{
    return platform::formatWithArgs(format, std::vector<platform::FormatArg>{platform::FormatArg(args)...});
}
