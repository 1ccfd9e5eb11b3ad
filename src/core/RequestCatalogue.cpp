#include "src/core/RequestCatalogue.h"

#include "platform/foundation/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace RequestCatalogue {
namespace {

using enum AnswerForm;

std::vector<RequestSpec> makeCatalogue()
{
    return {
        {kRequestCityList, "CityList", "city/list?page.size=1000&search_EQ_status=0", "", {}, "", false, ContentList},
        {kRequestProductList, "ProductList",
            "product/list?page=%@&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=%d"
            "&search_LIKE_cityIds=%@",
            "", {}, "", true, ContentList},
        {kRequestPosterList, "PosterList",
            "poster/listWithProduct?search_LIKE_cityIds=%@&page.size=5&search_EQ_status=0", "", {}, "", true,
            ContentList},
        {kRequestLogin, "Login", "login", "", {"username", "password", "imei"}, "", true, TokenHeader},
        {kRequestRegister, "Register", "user/register", "", {"username", "password", "telephone", "newRoles", "imei"},
            "", true, TokenHeader},
        {kRequestThirdLogin, "ThirdLogin", "user/thirdLogin", "", {"thirdType", "openId", "screenName", "imei"},
            "ThirdLoginRecord", true, TokenHeader},
        {kRequestUsablePrizes, "UsablePrizes", "user/prizes?page=1&page.size=100&search_EQ_status=0",
            "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=%@", {}, "", true, ContentList},
        {kRequestUnusablePrizesByAccount, "UnusablePrizesByAccount",
            "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0", "", {}, "", true, ContentList},
        {kRequestUnusablePrizesByDevice, "UnusablePrizesByDevice",
            "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=%@", "", {}, "",
            true, ContentList},
        {kRequestPrizeDelete, "PrizeDelete", "prize/delete?id=%d", "", {}, "", true, Ignored},
        {kRequestPrizeFetch, "PrizeFetch", "prize/fetch", "", {"id", "fetchPassword"}, "", true, Message},
        {kRequestConstText, "ConstText", "const/list?search_EQ_id=%d", "", {}, "", true, ContentList},
        {kRequestPrizeAdd, "PrizeAdd", "prize/add", "",
            {"productId", "imei", "customerTelephone", "gender", "age", "job"}, "PrizeAddRecord", true, Message},
        {kRequestChangePassword, "ChangePassword", "user/changePassword", "", {"newPassword"}, "", true, Ignored},
        {kRequestUserUpdate, "UserUpdate", "user/update", "", {"telephone", "email"}, "", true, Ignored},
        {kRequestUserMe, "UserMe", "user/me", "", {}, "", true, Record},
        {kRequestFloatingWindow, "FloatingWindow", "const/list?search_GT_id=12&search_LT_id=15", "", {}, "", true,
            ContentList},
        {kRequestInviteShare, "InviteShare", "const/list?page.size=3&search_GT_id=9&search_LT_id=13", "", {}, "", true,
            ContentList},
        {kRequestPrizeBuy, "PrizeBuy", "prize/buy", "", {"id", "buyPassword"}, "", true, Message},
        {kRequestUserInfo, "UserInfo", "user/userInfo?imei=%@", "", {}, "", true, Record},
        {kRequestUserMessages, "UserMessages",
            "user/userMessage?page=1&page.size=6&search_EQ_imei=%@&search_LIKE_filter=%@", "", {}, "", true,
            ContentList},
        {kRequestUserInfoSave, "UserInfoSave", "user/userInfo/save", "", {"age", "gender", "job", "imei"}, "", true,
            Ignored},
        {kRequestProductVendors, "ProductVendors", "product/vendor?cityId=%@", "", {}, "", false, BareArray},
        {kRequestAdLog, "AdLog", "adLog/add?keyValue=1", "", {"keyValue"}, "", false, Ignored},
    };
}

// A whole number in decimal, every digit kept; nothing for a number with a fraction.
std::optional<std::string> wholeNumberText(const Json& value)
{
    if (value.is_number_unsigned())
        return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    if (number == 0)
        return "0";  // not "-0"
    // Fixed notation writes a large double (1e20) out digit by digit, without ".0".
    char buffer[400];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

// The plain text of a value the way the platform prints it into a format.
std::string plainText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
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
    std::size_t digits = text.starts_with('-') ? 1 : 0;
    return digits < text.size() && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The integer of a value as received, or nothing when the value is not an integer.
std::optional<std::string> integerText(const Json& value)
{
    if (value.is_number())
        return wholeNumberText(value);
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
        const auto byte = static_cast<unsigned char>(ch);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

std::string withoutTrailingSlash(std::string address)
{
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

}  // namespace

const std::vector<RequestSpec>& all()
{
    static const std::vector<RequestSpec> catalogue = makeCatalogue();
    return catalogue;
}

const RequestSpec* find(int code)
{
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
        const char kind = format[i] == '%' && i + 1 < format.size() ? format[i + 1] : '\0';
        if (kind != '@' && kind != 'd') {
            result += format[i];
            continue;
        }
        const Json* value = next < values.size() ? &values[next] : nullptr;
        ++next;
        ++i;
        if (kind == '@') {
            if (value)
                result += escapedValue(plainText(*value));
            continue;
        }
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
    return "http://" + withoutTrailingSlash(serverAddress) + relativePath;
}

std::string pageURL(const std::string& serverAddress, const std::string& page)
{
    return "http://" + withoutTrailingSlash(serverAddress) + "/" + page;
}

}  // namespace RequestCatalogue
