/*
 * Tests the property-list reader and writer in XML and binary form, together with NSKeyedArchiver.
 * A value written through writePropertyListToFile or dataFromPropertyList must read back equal.
 * Input that is missing, cut short, not a dictionary, holding null or carrying non-UTF-8 text
 * gives an empty result rather than part of a value. Keyed archives are binary property lists in
 * the keyed layout, and data without that layout is refused.
 */
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>

using platform::PropertyListFormat;

namespace {

// Every kind a property list holds, nested.
Json sampleDictionary()
{
    // Holds each kind a property list stores: non-ASCII text, a negative integer, a double, a
    // boolean, data with 0x00 and 0xFF bytes, a nested array and an empty dictionary.
    return Json{{"pwd", "秘密"}, {"count", -42}, {"ratio", 0.25}, {"pwdRmbFlag", true},
        {"bytes", Json::binary({0x00, 0xFF, 0x10})},
        {"nested", {{"list", {1, "two", false}}, {"empty", Json::object()}}}};
}

}  // namespace

// Parameterized over the format, so the same round trip runs once for XML and once for binary.
class PropertyListTest : public PlatformTest, public ::testing::WithParamInterface<PropertyListFormat> {};

TEST_P(PropertyListTest, EveryKindSurvivesAFileRoundTrip)
{
    std::string path = Sandbox::documents() + "/password.plist";
    // dictionaryWithContentsOfFile takes no format argument, so it must tell the format from the
    // file's bytes.
    ASSERT_TRUE(platform::writePropertyListToFile(sampleDictionary(), path, true, GetParam()));
    auto back = platform::dictionaryWithContentsOfFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sampleDictionary());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PropertyListTest, ::testing::Values(PropertyListFormat::xml, PropertyListFormat::binary));

using PropertyListFileTest = PlatformTest;

TEST_F(PropertyListFileTest, DateReadsAsSecondsSince1970)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>when</key><date>2016-03-31T00:00:00Z</date></dict></plist>)";
    auto value = platform::propertyListFromData(platform::dataFromString(xml));
    ASSERT_TRUE(value.has_value());
    // An XML date reads back as a double counting seconds since 1970.
    EXPECT_DOUBLE_EQ((*value)["when"].get<double>(), 1459382400.0);
}

TEST_F(PropertyListFileTest, MissingMalformedOrNonDictionaryFilesGiveNoDictionary)
{
    std::string dir = Sandbox::documents();
    EXPECT_FALSE(platform::dictionaryWithContentsOfFile(dir + "/absent.plist"));

    // A cut-short XML document does not parse, so no dictionary is returned.
    platform::writeDataToFile(platform::dataFromString("<plist><dict><key>a</key>"), dir + "/cut.plist", false);
    EXPECT_FALSE(platform::dictionaryWithContentsOfFile(dir + "/cut.plist"));

    // Writing an array succeeds, but dictionaryWithContentsOfFile accepts only a dictionary at top
    // level.
    ASSERT_TRUE(platform::writePropertyListToFile(Json::array({1, 2}), dir + "/array.plist"));
    EXPECT_FALSE(platform::dictionaryWithContentsOfFile(dir + "/array.plist"));
}

TEST_F(PropertyListFileTest, ValueHoldingNullIsRefusedAndLeavesTheFileAsItWas)
{
    std::string path = Sandbox::documents() + "/store.plist";
    ASSERT_TRUE(platform::writePropertyListToFile(Json{{"a", 1}}, path));
    // Null has no property-list form, so the write fails and the earlier content stays readable.
    EXPECT_FALSE(platform::writePropertyListToFile(Json{{"a", {1, nullptr}}}, path));
    EXPECT_EQ(platform::dictionaryWithContentsOfFile(path), Json({{"a", 1}}));
}

TEST_F(PropertyListFileTest, AtomicWriteLeavesNoTemporaryFileBehind)
{
    std::string dir = Sandbox::documents();
    ASSERT_TRUE(platform::writePropertyListToFile(sampleDictionary(), dir + "/p.plist"));
    std::vector<std::string> names;
    // After the write the target is the directory's only entry, so no temporary file is left.
    for (auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"p.plist"}));
}

using NSKeyedArchiverTest = PlatformTest;

TEST_F(NSKeyedArchiverTest, ArchivedValuesComeBackEqual)
{
    // Null inside an array, a bare string and bare data are included because the archive must
    // carry them as well.
    const Json cases[] = {
        Json::array({"呼和浩特", 1, 2.5, true, nullptr}),
        Json::array(),
        Json{{"cityId", "1"}, {"cities", {{{"id", 1}}, {{"id", 2}}}}},
        Json("text"),
        Json::binary({1, 2, 3}),
    };
    for (const Json& value : cases) {
        NSData data = NSKeyedArchiver::archivedDataWithRootObject(value);
        auto back = NSKeyedUnarchiver::unarchiveObjectWithData(data);
        ASSERT_TRUE(back.has_value()) << value.dump();
        EXPECT_EQ(*back, value);
    }
}

TEST_F(NSKeyedArchiverTest, ArchiveIsABinaryPropertyListInTheKeyedLayout)
{
    NSData data = NSKeyedArchiver::archivedDataWithRootObject(Json::array({"a"}));
    ASSERT_GE(data.size(), 8u);
    // "bplist00" is the binary property-list header.
    EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "bplist00");
    auto plist = platform::propertyListFromData(data);
    ASSERT_TRUE(plist.has_value());
    // The archive reads as an ordinary property list: $archiver names the archiver and $objects
    // starts with "$null".
    EXPECT_EQ((*plist)["$archiver"], "NSKeyedArchiver");
    EXPECT_EQ((*plist)["$objects"][0], "$null");
}

TEST_F(NSKeyedArchiverTest, BytesThatAreNoArchiveGiveNoValue)
{
    // The cases are empty bytes, plain text, a binary header with a cut body, a valid list without
    // archive keys, and an archive whose root UID 7 points past its one-entry $objects.
    const NSData cases[] = {
        {},
        platform::dataFromString("garbage bytes"),
        platform::dataFromString("bplist00\x01\x02\x03"),
        *platform::dataFromPropertyList(Json{{"a", 1}}, PropertyListFormat::binary),
        *platform::dataFromPropertyList(
            Json{{"$archiver", "NSKeyedArchiver"}, {"$objects", {"$null"}}, {"$top", {{"root", {{"CF$UID", 7}}}}}},
            PropertyListFormat::binary),
    };
    for (const NSData& data : cases)
        EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData(data).has_value());
}

namespace {

// The property list's bytes with the first occurrence of `from` replaced by `to`.
NSData replacing(const NSData& data, std::string_view from, std::string_view to)
{
    std::string bytes(data.begin(), data.end());
    const std::size_t at = bytes.find(from);
    // A marker that is not found fails the test here, so unmodified bytes are never taken for a
    // passing case.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return NSData(bytes.begin(), bytes.end());
}

}  // namespace

TEST(PropertyListBytesTest, TextsAndKeysThatAreNotUtf8AreRefused)
{
    // Such a text could not be written again, and a Json text that is not UTF-8 throws
    // when dumped.
    const Json value = {{"kk", "ab"}};
    const NSData binary = platform::dataFromPropertyList(value, PropertyListFormat::binary).value();
    const NSData xml = platform::dataFromPropertyList(value, PropertyListFormat::xml).value();
    // Each replacement keeps the byte length, so the binary form's offsets stay valid while the
    // text or key becomes ill-formed UTF-8.
    struct Case {
        const char* what;
        NSData data;
    } cases[] = {
        // "R": an ASCII text of two bytes in the binary form.
        {"binary text", replacing(binary, "Rab", "R\xCE\x09")},
        {"binary key", replacing(binary, "Rkk", "R\xFFk")},
        {"xml text", replacing(xml, ">ab<", ">a\xCE<")},
        {"xml key", replacing(xml, ">kk<", ">\xFFk<")},
    };
    // The unmodified binary data must parse, so each failure below comes from the changed bytes
    // alone.
    ASSERT_EQ(platform::propertyListFromData(binary), value);
    for (const auto& c : cases)
        EXPECT_FALSE(platform::propertyListFromData(c.data).has_value()) << c.what;
}
