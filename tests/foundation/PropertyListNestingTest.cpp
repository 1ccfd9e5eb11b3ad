#include "platform/foundation/PropertyListNesting.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/PlatformTest.h"

#include <cstdint>
#include <string>

using platform::maxPropertyListNesting;
using platform::PropertyListFormat;

namespace {

NSData xmlArrays(int levels)
{
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><!-- <array> -->)";
    for (int i = 0; i < levels; ++i)
        text += "<array>";
    text += "<array/>";  // an empty element opens nothing
    for (int i = 0; i < levels; ++i)
        text += "</array>";
    return platform::dataFromString(text + "</plist>");
}

void appendBigEndian(NSData& out, std::uint64_t value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A binary list of arrays: object i holds the objects named in children[i].
NSData binaryArrays(const std::vector<std::vector<std::uint32_t>>& children)
{
    NSData out = platform::dataFromString("bplist00");
    std::vector<std::uint64_t> offsets;
    for (const auto& refs : children) {
        offsets.push_back(out.size());
        if (refs.size() < 15) {
            out.push_back(static_cast<std::uint8_t>(0xA0 | refs.size()));
        } else {
            out.push_back(0xAF);
            out.push_back(0x12);  // a four-byte integer count follows
            appendBigEndian(out, refs.size(), 4);
        }
        for (std::uint32_t ref : refs)
            appendBigEndian(out, ref, 4);
    }
    const std::uint64_t table = out.size();
    for (std::uint64_t offset : offsets)
        appendBigEndian(out, offset, 4);
    out.insert(out.end(), 6, 0);
    out.push_back(4);  // offset size
    out.push_back(4);  // reference size
    appendBigEndian(out, children.size(), 8);
    appendBigEndian(out, 0, 8);  // top object
    appendBigEndian(out, table, 8);
    return out;
}

NSData binaryChain(int levels)  // `levels` arrays, each holding the next
{
    std::vector<std::vector<std::uint32_t>> children(levels);
    for (int i = 0; i + 1 < levels; ++i)
        children[i] = {static_cast<std::uint32_t>(i + 1)};
    return binaryArrays(children);
}

Json nestedJson(int levels)
{
    Json value = Json::array();
    for (int i = 1; i < levels; ++i)
        value = Json::array({std::move(value)});
    return value;
}

}  // namespace

TEST(PropertyListNestingTest, ContainersUpToTheLimitAreReadAndOneMoreIsRefused)
{
    struct Case {
        const char* form;
        NSData atLimit;
        NSData overLimit;
    } cases[] = {
        {"xml", xmlArrays(maxPropertyListNesting - 1), xmlArrays(maxPropertyListNesting)},
        {"binary", binaryChain(maxPropertyListNesting), binaryChain(maxPropertyListNesting + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_TRUE(platform::propertyListFromData(c.atLimit).has_value());
        EXPECT_FALSE(platform::propertyListFromData(c.overLimit).has_value());
    }
}

TEST(PropertyListNestingTest, AHundredThousandLevelsAreRefusedWithoutReachingTheLibrary)
{
    // Handed to libplist, either form overflows the stack.
    EXPECT_FALSE(platform::propertyListFromData(xmlArrays(100'000)).has_value());
    EXPECT_FALSE(platform::propertyListFromData(binaryChain(100'000)).has_value());
}

TEST(PropertyListNestingTest, BinaryTablesThatCannotBeFollowedAreRefused)
{
    NSData cut = binaryChain(3);
    cut.resize(cut.size() - 1);
    NSData selfHolding = binaryArrays({{1}, {0}});  // an array inside an array inside itself
    NSData pastTheTable = binaryArrays({{7}});
    for (const NSData& data : {cut, selfHolding, pastTheTable})
        EXPECT_FALSE(platform::propertyListNestingWithin(data, maxPropertyListNesting));
}

TEST(PropertyListNestingTest, SharedObjectsAreMeasuredOnce)
{
    // Forty levels, each array holding the next one twice: 2^40 paths, forty objects.
    std::vector<std::vector<std::uint32_t>> children(40);
    for (std::uint32_t i = 0; i + 1 < 40; ++i)
        children[i] = {i + 1, i + 1};
    EXPECT_TRUE(platform::propertyListNestingWithin(binaryArrays(children), 40));
    EXPECT_FALSE(platform::propertyListNestingWithin(binaryArrays(children), 39));
}

// A shared array is measured once, on the path that reaches it first; the deepest path to
// it counts, whichever comes first. Objects: 0 the top, 1 the shared array holding 2 (an
// empty array), 3 and 4 a detour of two levels down to 1 again. Through the detour the
// empty array lies five levels deep.
TEST(PropertyListNestingTest, ASharedArrayCountsAtItsDeepestPath)
{
    struct Case {
        const char* order;
        std::vector<std::uint32_t> top;
    } cases[] = {
        {"shallow path first", {1, 3}},
        {"deep path first", {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const NSData list = binaryArrays({c.top, {2}, {}, {4}, {1}});
        EXPECT_TRUE(platform::propertyListNestingWithin(list, 5));
        EXPECT_FALSE(platform::propertyListNestingWithin(list, 4));
    }
}

TEST(PropertyListNestingTest, AValueNestedBeyondTheLimitIsNotWritten)
{
    for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        auto written = platform::dataFromPropertyList(nestedJson(maxPropertyListNesting), format);
        ASSERT_TRUE(written.has_value());
        EXPECT_TRUE(platform::propertyListFromData(*written).has_value());
        EXPECT_FALSE(platform::dataFromPropertyList(nestedJson(maxPropertyListNesting + 1), format).has_value());
    }
}

namespace {

// `value` in the binary form with the first occurrence of `from` replaced by `to` (as long).
NSData binaryReplacing(const Json& value, std::string_view from, std::string_view to)
{
    NSData data = platform::dataFromPropertyList(value, PropertyListFormat::binary).value();
    std::string bytes(data.begin(), data.end());
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return NSData(bytes.begin(), bytes.end());
}

}  // namespace

TEST(PropertyListNestingTest, DictionaryKeysHoldingANulCharacterAreRefused)
{
    // libplist stops the process (an assertion) when it hands out such a key. Markers: "R"
    // an ASCII key of two bytes, "a" a UTF-16 key of one unit.
    const Json ascii = {{"kk", 1}, {"a long key of twenty", 2}};
    const Json utf16 = {{"城", 1}};
    EXPECT_EQ(platform::propertyListFromData(binaryReplacing(ascii, "Rkk", "Rkk")), ascii);
    EXPECT_EQ(platform::propertyListFromData(binaryReplacing(utf16, "a\x57\xCE", "a\x57\xCE")), utf16);
    EXPECT_FALSE(platform::propertyListFromData(binaryReplacing(ascii, "Rkk", std::string_view("Rk\0", 3))));
    EXPECT_FALSE(platform::propertyListFromData(binaryReplacing(utf16, "a\x57\xCE", std::string_view("a\0\0", 3))));
}
