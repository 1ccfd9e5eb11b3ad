/*
 * Reads the server's city list; anything that is not an array counts as an empty list through
 * citiesOrEmpty. initialOf transliterates a name to ASCII Latin and takes its first letter after
 * any spaces. lettersOf and firstCityOf both key on initialOf, so the index letters and the rows
 * they jump to agree. cityNamed compares names with a trailing 市 stripped from each side and goes
 * through choiceOf, so only a record with a non-empty name and id can match.
 */
#include "src/catalogue/home/CityIndex.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "src/core/Records.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Chinese names go to pinyin, then to plain ASCII ("è" to "e").
constexpr const char* kToLatin = "Han-Latin; Latin-ASCII";
constexpr std::string_view kCitySuffix = "市";

std::string_view withoutCitySuffix(std::string_view name)
{
    // The size check keeps a name that is only the suffix whole, so it never becomes empty: "市"
    // stays "市", and "包头市" becomes "包头".
    if (name.size() > kCitySuffix.size() && name.ends_with(kCitySuffix))
        name.remove_suffix(kCitySuffix.size());
    return name;
}

const Json& citiesOrEmpty(const Json& cities)
{
    static const Json none = Json::array();
    return cities.is_array() ? cities : none;
}

}  // namespace

namespace CityIndex {

std::optional<std::string> initialOf(const std::string& name)
{
    const std::optional<std::string> latin = platform::transliterate(name, kToLatin);
    if (!latin)
        return std::nullopt;
    // Leading spaces are skipped and the first other character decides: " beijing" gives "B", and
    // "3rd" gives none.
    for (char c : *latin) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            return std::string(1, char(std::toupper(static_cast<unsigned char>(c))));
        if (c != ' ')
            return std::nullopt;  // a name that starts with a digit or a sign has no letter
    }
    return std::nullopt;
}

std::vector<std::string> lettersOf(const Json& cities)
{
    std::vector<std::string> letters;
    for (const Json& city : citiesOrEmpty(cities))
        if (auto letter = initialOf(Records::textOrEmpty(city, "name")))
            letters.push_back(*letter);
    // std::unique only drops adjacent repeats, so the sort has to come first for each letter to
    // remain once.
    std::sort(letters.begin(), letters.end());
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    return letters;
}

std::optional<std::size_t> firstCityOf(const Json& cities, const std::string& letter)
{
    const Json& list = citiesOrEmpty(cities);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (initialOf(Records::textOrEmpty(list[i], "name")) == letter)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> cityNamed(const Json& cities, const std::string& locatedName)
{
    const std::string_view located = withoutCitySuffix(locatedName);
    // An empty located name matches nothing.
    if (located.empty())
        return std::nullopt;
    const Json& list = citiesOrEmpty(cities);
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto choice = choiceOf(list[i]);
        if (choice && withoutCitySuffix(choice->name) == located)
            return i;
    }
    return std::nullopt;
}

std::optional<Choice> choiceOf(const Json& city)
{
    const Json& name = Records::field(city, "name");
    std::optional<std::string> id = Records::text(city, "id");
    // A null, missing or non-text name, or a missing or empty id, rejects the record.
    if (!name.is_string() || name.get_ref<const std::string&>().empty() || !id || id->empty())
        return std::nullopt;
    return Choice{name.get<std::string>(), *id};
}

}  // namespace CityIndex
