// Reading the server's vendor answer for the map: only a bare array lists entries, and
// only entries with an address text count.
#include "src/catalogue/home/VendorEntries.h"

#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

namespace {

// Joins address, name and vendor with "|" so each entry compares as one string. An empty name or
// vendor shows as nothing between the bars, as in "甲||".
std::vector<std::string> describe(const std::vector<VendorEntry>& entries)
{
    std::vector<std::string> lines;
    for (const VendorEntry& entry : entries)
        lines.push_back(entry.address + "|" + entry.name + "|" + entry.vendor);
    return lines;
}

// Each case passes its answer to VendorEntries::read and compares the described entries, in order.
TEST(MapVendorEntriesTest, OnlyObjectsOfABareArrayWithAnAddressTextAreEntries)
{
    const Json complete = {{"fetchAddress", "新城区中山东路12号"}, {"name", "竹纤维毛巾"}, {"vendor", "青城百货"}};
    struct Case {
        const char* name;
        Json answer;
        std::vector<std::string> entries;
    };
    // The table's rules are these. Only a top-level array yields entries. Elements that are not
    // objects, including nested arrays, are skipped. fetchAddress must be a non-empty string. Name
    // and vendor become text when they are strings or numbers (7 gives "7", 2.5 gives "2.5"), and
    // empty otherwise.
    const Case cases[] = {
        {"entries in the answer's order",
            Json::array(
                {complete, {{"fetchAddress", "回民区新华大街58号"}, {"name", "保鲜盒"}, {"vendor", "草原日用"}}}),
            {"新城区中山东路12号|竹纤维毛巾|青城百货", "回民区新华大街58号|保鲜盒|草原日用"}},
        {"an object is no list", complete, {}},
        {"a list under content", {{"content", Json::array({complete})}}, {}},
        {"JSON null", nullptr, {}},
        {"a text", "新城区中山东路12号", {}},
        {"elements that are no object", Json::array({42, nullptr, "青城百货", Json::array({complete}), complete}),
            {"新城区中山东路12号|竹纤维毛巾|青城百货"}},
        {"no address, or none of use",
            Json::array({{{"name", "毛巾"}}, {{"fetchAddress", nullptr}}, {{"fetchAddress", ""}},
                {{"fetchAddress", 12}}, {{"fetchAddress", Json::array({"新城区"})}}}),
            {}},
        {"name and vendor missing, null or numbers",
            Json::array({{{"fetchAddress", "甲"}}, {{"fetchAddress", "乙"}, {"name", nullptr}, {"vendor", 7}},
                {{"fetchAddress", "丙"}, {"name", 2.5}, {"vendor", true}}}),
            {"甲||", "乙||7", "丙|2.5|"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(VendorEntries::read(c.answer)), c.entries) << c.name;
}

}  // namespace
