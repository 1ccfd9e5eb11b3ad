#include "src/core/RequestCatalogue.h"

namespace RequestCatalogue {
namespace {

using enum AnswerForm;

std::vector<RequestSpec> makeCatalogue()
{
    return {
        {kRequestCityList, "CityList", "city/list?page.size=1000&search_EQ_status=0", "", {}, "", false,
         ContentList},
        {kRequestProductList, "ProductList",
         "product/list?page=%@&page.size=6&search_EQ_status=0&search_EQ_productCategory.id=%d"
         "&search_LIKE_cityIds=%@",
         "", {}, "", true, ContentList},
        {kRequestPosterList, "PosterList",
         "poster/listWithProduct?search_LIKE_cityIds=%@&page.size=5&search_EQ_status=0", "", {}, "", true,
         ContentList},
        {kRequestLogin, "Login", "login", "", {"username", "password", "imei"}, "", true, TokenHeader},
        {kRequestRegister, "Register", "user/register", "",
         {"username", "password", "telephone", "newRoles", "imei"}, "", true, TokenHeader},
        {kRequestThirdLogin, "ThirdLogin", "user/thirdLogin", "", {"thirdType", "openId", "screenName", "imei"},
         "ThirdLoginRecord", true, TokenHeader},
        {kRequestUsablePrizes, "UsablePrizes", "user/prizes?page=1&page.size=100&search_EQ_status=0",
         "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=%@", {}, "", true, ContentList},
        {kRequestUnusablePrizesByAccount, "UnusablePrizesByAccount",
         "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0", "", {}, "", true,
         ContentList},
        {kRequestUnusablePrizesByDevice, "UnusablePrizesByDevice",
         "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=%@", "", {},
         "", true, ContentList},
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
        {kRequestInviteShare, "InviteShare", "const/list?page.size=3&search_GT_id=9&search_LT_id=13", "", {}, "",
         true, ContentList},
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

// The plain text of a value the way the platform prints it into a format.
std::string plainText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return "<null>";
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    return value.dump();
}

// A value read as an integer: numbers truncate, texts give their leading decimal digits
// (with an optional sign) and 0 when they hold none.
long long integerValue(const Json& value)
{
    if (value.is_number())
        return value.get<long long>();
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (!value.is_string())
        return 0;
    const std::string& text = value.get_ref<const std::string&>();
    std::size_t i = text.find_first_not_of(" \t\n");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    long long result = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        result = result * 10 + (text[i] - '0');
    return negative ? -result : result;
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

std::string fillPath(const std::string& format, const std::vector<Json>& values)
{
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '@' || format[i + 1] == 'd')) {
            if (next < values.size())
                result += format[i + 1] == '@' ? plainText(values[next]) : std::to_string(integerValue(values[next]));
            ++next;
            ++i;
        } else {
            result += format[i];
        }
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
