/*
 * Formats are scanned left to right. Plain characters go straight into a BoundedText. Each
 * conversion takes the next argument in turn, and its result is produced by the C library's
 * snprintf, or, for a described Json value, by describe writing into the bounded text itself. Text
 * past the limit is only counted.
 */
#include "platform/foundation/Format.h"

#include "platform/foundation/JsonValues.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

struct Conversion {
    std::string flags;  // flags, width and precision as written ("-08.2")
    char kind = 0;
};

template <typename... T>
std::string printf_(const std::string& spec, T... values)
{
    // A first call with no buffer measures the output, and a second call writes it. For example,
    // "%5d" with 42 measures 5, fills a 6-byte buffer and is trimmed to 5. An error or empty
    // output returns an empty text.
    int size = std::snprintf(nullptr, 0, spec.c_str(), values...);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), values...);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::string asText(const FormatArg::Value& v)
{
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    if (auto j = std::get_if<const Json*>(&v))
        return description(**j);
    if (auto i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto u = std::get_if<std::uint64_t>(&v))
        return std::to_string(*u);
    // A double is described as Json would describe it, so %@ of a number matches how the same
    // number inside a Json value reads.
    if (auto d = std::get_if<double>(&v))
        return description(Json(*d));
    return printf_("%p", std::get<const void*>(v));
}

Json asJson(const FormatArg::Value& v)
{
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    if (auto j = std::get_if<const Json*>(&v))
        return **j;
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto u = std::get_if<std::uint64_t>(&v))
        return *u;
    if (auto d = std::get_if<double>(&v))
        return *d;
    // A raw pointer becomes its address as a number, so a numeric conversion of a pointer prints
    // the address.
    return reinterpret_cast<std::uintptr_t>(std::get<const void*>(v));
}

std::string convert(const Conversion& c, const FormatArg::Value& v)
{
    const std::string prefix = "%" + c.flags;
    switch (c.kind) {
    case 'd':
    case 'i':
    case 'c': return printf_(prefix + (c.kind == 'c' ? "c" : "lld"), static_cast<long long>(integerValue(asJson(v))));
    case 'u':
    case 'o':
    case 'x':
    case 'X': {
        Json j = asJson(v);
        // An unsigned Json number is read as such, so a value above the signed 64-bit range keeps
        // its bits for %u and %x.
        unsigned long long n =
            j.is_number_unsigned() ? j.get<std::uint64_t>() : static_cast<unsigned long long>(integerValue(j));
        return printf_(prefix + "ll" + c.kind, n);
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A': return printf_(prefix + c.kind, doubleValue(asJson(v)));
    // A %p whose argument is not a raw pointer prints a null pointer instead.
    case 'p': return printf_(prefix + "p", std::holds_alternative<const void*>(v) ? std::get<const void*>(v) : nullptr);
    default:  // 's' and '@'
        return printf_(prefix + "s", asText(v).c_str());
    }
}

// A value described as itself ("%@" or "%s" without width) is written straight into the
// bounded text, so that only its shown part is ever built.
void convertInto(const Conversion& c, const FormatArg::Value& v, BoundedText& out)
{
    const auto* json = std::get_if<const Json*>(&v);
    if (json && c.flags.empty() && (c.kind == '@' || c.kind == 's'))
        return describe(**json, out);
    out.append(convert(c, v));
}

}  // namespace

std::string formatWithArgs(std::string_view format, const std::vector<FormatArg>& args)
{
    return formatWithArgs(format, args, std::string::npos).take();
}

BoundedText formatWithArgs(std::string_view format, const std::vector<FormatArg>& args, std::size_t limit)
{
    BoundedText out(limit);
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.append(1, format[i]);
            continue;
        }
        // "%%" writes one percent sign and consumes no argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.append(1, '%');
            ++i;
            continue;
        }
        Conversion c;
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0123456789.", format[j]))
            c.flags += format[j++];
        while (j < format.size() && std::strchr("hlqLzjt", format[j]))
            ++j;  // length modifiers: the argument's own type decides
        // A conversion cut off by the end of the format, such as a trailing "%-", is copied as
        // written, and scanning stops.
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        c.kind = format[j];
        // An unknown conversion letter, for example "%y", is copied as written and consumes no
        // argument.
        if (!std::strchr("diuoxXcCeEfFgGaAsSp@", c.kind)) {
            out.append(format.substr(i, j - i + 1));
            i = j;
            continue;
        }
        if (c.kind == 'S' || c.kind == 'C')
            c.kind = c.kind == 'S' ? 's' : 'c';
        // `next` advances even when the argument is missing, so every later conversion also prints
        // nothing. For example, "a%5.1fb" with 3.14159 gives flags "5.1", kind 'f', and the text
        // "a  3.1b".
        if (next < args.size())
            convertInto(c, args[next].value(), out);
        ++next;
        i = j;
    }
    return out;
}

}  // namespace platform
