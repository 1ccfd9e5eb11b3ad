#pragma once
// Lookups over the server's city list (CityRecords, in the server's order): the letter a
// city is indexed under, the letters of the whole list, and the server city that a place
// found by reverse geocoding stands for.
#include "platform/foundation/JsonFwd.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace CityIndex {

// The upper-case Latin initial of a city's name through its pinyin ("B" for 包头, "E" for
// 鄂尔多斯); none when the name gives no Latin letter.
std::optional<std::string> initialOf(const std::string& name);
// The initials of the cities' names, each once, from A to Z.
std::vector<std::string> lettersOf(const Json& cities);
// The position in the list of the first city indexed under `letter`.
std::optional<std::size_t> firstCityOf(const Json& cities, const std::string& letter);

// The server city the located name stands for: the first record whose "name" equals it,
// also when one of the two ends in "市" and the other does not (the geocoder says
// "呼和浩特市", the server "呼和浩特"). Only a record with a name and an id counts.
std::optional<std::size_t> cityNamed(const Json& cities, const std::string& locatedName);

// A record's "name" and "id" (a number as its decimal text) when both are present and not
// empty: what choosing the city stores.
struct Choice {
    std::string name;
    std::string id;
};
std::optional<Choice> choiceOf(const Json& city);

}  // namespace CityIndex
