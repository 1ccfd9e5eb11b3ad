/*
 * Reads the three contacts from the main bundle's Info dictionary and formats the telephone
 * number, once for display and once as a dialling URL.
 */
#include "src/account/CustomerServiceContacts.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/NSBundle.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

std::string setting(const char* key)
{
    const Json value = NSBundle::mainBundle().objectForInfoDictionaryKey(key);
    // A missing key or a value that is not a string both give the empty text.
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool isDigit(char c)
{
    // The char is cast to unsigned char first, because std::isdigit is undefined for negative
    // values such as UTF-8 bytes.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

CustomerServiceContacts CustomerServiceContacts::fromBundle()
{
    return {setting("CustomerServiceTelephone"), setting("CustomerServiceQQ"), setting("CustomerServiceWeChat")};
}

std::string CustomerServiceContacts::displayedTelephone() const
{
    const bool elevenDigits = telephone.size() == 11 && std::all_of(telephone.begin(), telephone.end(), isDigit);
    if (!elevenDigits)
        return telephone;
    // For example, "13904717000" becomes "139 - 0471 - 7000".
    return telephone.substr(0, 3) + " - " + telephone.substr(3, 4) + " - " + telephone.substr(7, 4);
}

std::string CustomerServiceContacts::telephoneURL() const
{
    std::string digits;
    std::copy_if(telephone.begin(), telephone.end(), std::back_inserter(digits), isDigit);
    return digits.empty() ? std::string() : "tel://" + digits;
}
