// The city list's lookups: initials through pinyin, the index letters of a list, and the
// server city a reverse-geocoded name stands for.
#include "src/catalogue/home/CityIndex.h"

#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

namespace {

// The name's first character decides the initial. Chinese goes through its pinyin, with any tone
// mark dropped, and Latin text keeps its own letter. Either way the letter is upper-cased. A
// leading digit or an empty name gives no initial.
TEST(CityIndexTest, AnInitialIsTheUpperCaseFirstLetterOfTheNamesPinyin)
{
    struct Case {
        const char* name;
        std::optional<std::string> initial;
    };
    const Case cases[] = {
        {"包头", "B"},
        {"鄂尔多斯", "E"},  // è becomes e
        {"阿拉善盟", "A"},
        {"呼和浩特", "H"},
        {"xi'an", "X"},
        {"12号城", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CityIndex::initialOf(c.name), c.initial) << c.name;
}

TEST(CityIndexTest, TheLettersOfAListAreItsInitialsOnceFromAToZ)
{
    // Only records whose "name" is text take part. The record without a name, the numeric name and
    // the bare string "鄂尔多斯" at position 5 are passed over.
    const Json cities = Json::array({{{"name", "呼和浩特"}}, {{"name", "包头"}}, {{"name", "呼伦贝尔"}}, {{"id", "4"}},
        {{"name", 5}}, "鄂尔多斯", {{"name", "鄂尔多斯"}}});
    // The two H cities give one "H", and the letters come out sorted rather than in list order.
    EXPECT_EQ(CityIndex::lettersOf(cities), (std::vector<std::string>{"B", "E", "H"}));
    // The first matching record wins, so "H" gives 呼和浩特 at 0, not 呼伦贝尔 at 2. "E" skips the bare
    // string at 5 and lands on the record at 6.
    EXPECT_EQ(CityIndex::firstCityOf(cities, "H"), 0u);
    EXPECT_EQ(CityIndex::firstCityOf(cities, "E"), 6u);
    EXPECT_EQ(CityIndex::firstCityOf(cities, "X"), std::nullopt);
    // A null, an object or a text is no list, so there are no letters and no position.
    for (const Json& notAList : {Json(), Json::object(), Json("包头")}) {
        EXPECT_TRUE(CityIndex::lettersOf(notAList).empty());
        EXPECT_EQ(CityIndex::firstCityOf(notAList, "B"), std::nullopt);
    }
}

TEST(CityIndexTest, ALocatedNameFindsTheServerCityWithOrWithoutItsTrailingShi)
{
    const Json cities = Json::array({{{"name", "包头"}}, {{"id", "2"}, {"name", "包头"}},
        {{"id", 3}, {"name", "赤峰市"}}, {{"id", "5"}, {"name", "呼和浩特"}}});
    struct Case {
        const char* located;
        std::optional<std::size_t> position;
    };
    // A located name matches with or without its trailing 市, whichever way the server spells it.
    // Only whole names match, so a prefix like 呼和浩 finds nothing. A record without an id is
    // skipped, as is the first 包头. A numeric id, like 赤峰市's 3, still counts.
    const Case cases[] = {
        {"呼和浩特市", 3},
        {"呼和浩特", 3},
        {"包头市", 1},  // the first record has no id
        {"赤峰", 2},
        {"赤峰市", 2},
        {"呼和浩", std::nullopt},
        {"北京市", std::nullopt},
        {"市", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CityIndex::cityNamed(cities, c.located), c.position) << c.located;
    EXPECT_EQ(CityIndex::cityNamed(Json(), "包头"), std::nullopt);
}

TEST(CityIndexTest, AChoiceNeedsANameAndAnIdAndTakesANumericIdAsText)
{
    const auto numeric = CityIndex::choiceOf({{"id", 2}, {"name", "包头"}});
    ASSERT_TRUE(numeric.has_value());
    EXPECT_EQ(numeric->name, "包头");
    EXPECT_EQ(numeric->id, "2");
    // An id that is missing, empty, null or not a scalar rules a record out, and so does a name
    // that is missing, empty or not text. So does anything that is not an object.
    const Json unusable[] = {
        {{"name", "包头"}},
        {{"id", ""}, {"name", "包头"}},
        {{"id", nullptr}, {"name", "包头"}},
        {{"id", Json::array({2})}, {"name", "包头"}},
        {{"id", "2"}},
        {{"id", "2"}, {"name", ""}},
        {{"id", "2"}, {"name", 7}},
        Json("包头"),
        Json(),
    };
    for (const Json& city : unusable)
        EXPECT_EQ(CityIndex::choiceOf(city), std::nullopt) << city.dump();
}

}  // namespace
