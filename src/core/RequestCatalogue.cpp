#include "src/core/RequestCatalogue.h"

#include "platform/foundation/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace RequestCatalogue {
namespace {

using enum AnswerForm;

// The rows are in code order, and each sets showsOverlay and answer, which have no default;
// designated initializers must follow RequestSpec's member order. A path's placeholders are filled
// in the order they appear, so ProductList takes the page, the category's integer id and the city
// ids, in that order.
std::vector<RequestSpec> makeCatalogue()
{
    return {
        {.code = kRequestCityList,
            .name = "CityList",
            .path = "city/list?page.size=1000&search_EQ_status=0",
            .showsOverlay = false,
            .answer = ContentList},
        {.code = kRequestProductList,
            .name = "ProductList",
            .path = "product/list?page=%@&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=%d"
                    "&search_LIKE_cityIds=%@",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestPosterList,
            .name = "PosterList",
            .path = "poster/listWithProduct?search_LIKE_cityIds=%@&page.size=5&search_EQ_status=0",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestLogin,
            .name = "Login",
            .path = "login",
            .bodyKeys = {"username", "password", "imei"},
            .showsOverlay = true,
            .answer = TokenHeader},
        {.code = kRequestRegister,
            .name = "Register",
            .path = "user/register",
            .bodyKeys = {"username", "password", "telephone", "newRoles", "imei"},
            .showsOverlay = true,
            .answer = TokenHeader},
        {.code = kRequestThirdLogin,
            .name = "ThirdLogin",
            .path = "user/thirdLogin",
            .bodyKeys = {"thirdType", "openId", "screenName", "imei"},
            .bodyRecord = "ThirdLoginRecord",
            .showsOverlay = true,
            .answer = TokenHeader},
        {.code = kRequestUsablePrizes,
            .name = "UsablePrizes",
            .path = "user/prizes?page=1&page.size=100&search_EQ_status=0",
            .devicePath = "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=%@",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestUnusablePrizesByAccount,
            .name = "UnusablePrizesByAccount",
            .path = "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestUnusablePrizesByDevice,
            .name = "UnusablePrizesByDevice",
            .path = "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=%@",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestPrizeDelete,
            .name = "PrizeDelete",
            .path = "prize/delete?id=%d",
            .showsOverlay = true,
            .answer = Ignored},
        {.code = kRequestPrizeFetch,
            .name = "PrizeFetch",
            .path = "prize/fetch",
            .bodyKeys = {"id", "fetchPassword"},
            .showsOverlay = true,
            .answer = Message},
        {.code = kRequestConstText,
            .name = "ConstText",
            .path = "const/list?search_EQ_id=%d",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestPrizeAdd,
            .name = "PrizeAdd",
            .path = "prize/add",
            .bodyKeys = {"productId", "imei", "customerTelephone", "gender", "age", "job"},
            .bodyRecord = "PrizeAddRecord",
            .showsOverlay = true,
            .answer = Message},
        {.code = kRequestChangePassword,
            .name = "ChangePassword",
            .path = "user/changePassword",
            .bodyKeys = {"newPassword"},
            .showsOverlay = true,
            .answer = Ignored},
        {.code = kRequestUserUpdate,
            .name = "UserUpdate",
            .path = "user/update",
            .bodyKeys = {"telephone", "email"},
            .showsOverlay = true,
            .answer = Ignored},
        {.code = kRequestUserMe, .name = "UserMe", .path = "user/me", .showsOverlay = true, .answer = Record},
        {.code = kRequestFloatingWindow,
            .name = "FloatingWindow",
            .path = "const/list?search_GT_id=12&search_LT_id=15",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestInviteShare,
            .name = "InviteShare",
            .path = "const/list?page.size=3&search_GT_id=9&search_LT_id=13",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestPrizeBuy,
            .name = "PrizeBuy",
            .path = "prize/buy",
            .bodyKeys = {"id", "buyPassword"},
            .showsOverlay = true,
            .answer = Message},
        {.code = kRequestUserInfo,
            .name = "UserInfo",
            .path = "user/userInfo?imei=%@",
            .showsOverlay = true,
            .answer = Record},
        {.code = kRequestUserMessages,
            .name = "UserMessages",
            .path = "user/userMessage?page=1&page.size=6&search_EQ_imei=%@&search_LIKE_filter=%@",
            .showsOverlay = true,
            .answer = ContentList},
        {.code = kRequestUserInfoSave,
            .name = "UserInfoSave",
            .path = "user/userInfo/save",
            .bodyKeys = {"age", "gender", "job", "imei"},
            .showsOverlay = true,
            .answer = Ignored},
        {.code = kRequestProductVendors,
            .name = "ProductVendors",
            .path = "product/vendor?cityId=%@",
            .showsOverlay = false,
            .answer = BareArray},
        {.code = kRequestAdLog,
            .name = "AdLog",
            .path = "adLog/add?keyValue=1",
            .bodyKeys = {"keyValue"},
            .showsOverlay = false,
            .answer = Ignored},
    };
}

// A whole number in decimal, every digit kept; nothing for a number with a fraction.
std::optional<std::string> wholeNumberText(const Json& value)
{
    // Unsigned values are read as std::uint64_t, so one above the int64 range, such as
    // 18446744073709551615, keeps every digit.
    if (value.is_number_unsigned())
        return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    // Both callers test is_number first, so what remains here is a floating-point number.
    const double number = value.get<double>();
    // NaN, the infinities and numbers with a fraction have no integer: 2.5 truncates to 2, which
    // differs, so nothing.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    // -0.0 compares equal to 0, so this test catches it too before to_chars.
    if (number == 0)
        return "0";  // not "-0"
    // Fixed notation writes a large double (1e20) out digit by digit, without ".0".
    char buffer[400];
    // In fixed form, to_chars writes the shortest digits that read back as the same double, so 3.0
    // becomes "3". The 400 characters hold the largest double's 309 digits and a sign.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

// The plain text of a value the way the platform prints it into a format.
std::string plainText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // Null prints as "<null>" and a boolean as "1" or "0". A number with a fraction falls back to
    // its JSON text, so 2.5 gives "2.5", and objects and arrays print as JSON.
    if (value.is_null())
        return "<null>";
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number())
        return wholeNumberText(value).value_or(value.dump());
    return value.dump();
}

// Decimal digits with an optional leading "-".
bool isIntegerText(const std::string& text)
{
    // digits is where the digits start: after a leading "-", else at 0. The size check refuses the
    // empty text and a lone "-".
    std::size_t digits = text.starts_with('-') ? 1 : 0;
    return digits < text.size() && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The integer of a value as received, or nothing when the value is not an integer.
std::optional<std::string> integerText(const Json& value)
{
    if (value.is_number())
        return wholeNumberText(value);
    // A text is kept as received, so "007" stays "007" rather than becoming 7; booleans and null
    // fall through to nothing.
    if (value.is_string() && isIntegerText(value.get_ref<const std::string&>()))
        return value.get<std::string>();
    return std::nullopt;
}

// The characters of a value that would change the query it is written into: "&" and "#"
// end it, "=" and "?" read as the query's own, "+" stands for a space and "%" starts an
// escape. Each becomes its %XX here; every other byte stays, because the API client
// escapes the whole address afterwards (spaces, non-ASCII letters) and leaves escapes
// already made, so that each value is escaped once.
std::string escapedValue(const std::string& text)
{
    static constexpr std::string_view delimiters = "%&=+#?";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (delimiters.find(ch) == std::string_view::npos) {
            out += ch;
            continue;
        }
        // Only the ASCII delimiters reach here, and the cast keeps the byte unsigned for its two
        // hex digits: "&" is 0x26, giving "%26", so "a&b" becomes "a%26b".
        const auto byte = static_cast<unsigned char>(ch);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

std::string withoutTrailingSlash(std::string address)
{
    // Every trailing "/" goes, so "host:8080//" gives "host:8080", and each builder adds exactly
    // the separator it needs.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

}  // namespace

const std::vector<RequestSpec>& all()
{
    // A function-local static: the table is built on the first call, and the references and the
    // pointers that find returns stay valid for the rest of the program.
    static const std::vector<RequestSpec> catalogue = makeCatalogue();
    return catalogue;
}

const RequestSpec* find(int code)
{
    // A linear scan of the rows; a code with no row, such as 22, gives nullptr.
    for (const RequestSpec& spec : all())
        if (spec.code == code)
            return &spec;
    return nullptr;
}

std::optional<std::string> fillPath(const std::string& format, const std::vector<Json>& values)
{
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // kind is '\0' for a "%" that ends the format or is followed by anything but "@" or "d",
        // so that "%" is copied as it stands.
        const char kind = format[i] == '%' && i + 1 < format.size() ? format[i + 1] : '\0';
        if (kind != '@' && kind != 'd') {
            result += format[i];
            continue;
        }
        // Every placeholder takes the next value in turn, even after the values have run out;
        // values beyond the last placeholder are ignored.
        const Json* value = next < values.size() ? &values[next] : nullptr;
        ++next;
        // Skips the placeholder's letter.
        ++i;
        if (kind == '@') {
            // A missing "%@" value writes nothing, so "product/vendor?cityId=%@" with no values
            // gives "product/vendor?cityId=".
            if (value)
                result += escapedValue(plainText(*value));
            continue;
        }
        // A missing or non-integer "%d" value refuses the whole path: "prize/delete?id=%d" with
        // [42] gives "prize/delete?id=42", and with [2.5] it gives nothing.
        auto integer = value ? integerText(*value) : std::nullopt;
        if (!integer)
            return std::nullopt;
        result += *integer;
    }
    return result;
}

std::string apiURL(const std::string& serverAddress, const std::string& path)
{
    return "http://" + withoutTrailingSlash(serverAddress) + kApiBasePath + path;
}

std::string imageURL(const std::string& serverAddress, const std::string& relativePath)
{
    // No separator is added, because the relative path brings its own leading "/".
    return "http://" + withoutTrailingSlash(serverAddress) + relativePath;
}

std::string pageURL(const std::string& serverAddress, const std::string& page)
{
    // The page name gets the "/" that withoutTrailingSlash removed from the address.
    return "http://" + withoutTrailingSlash(serverAddress) + "/" + page;
}

}  // namespace RequestCatalogue
