/*
 * Tests that new UUID strings are upper-case version-4 text, distinct across 200 calls. Also tests
 * that MD5 hex digests match the standard vectors and that data with an embedded zero byte hashes
 * the same as an equal string.
 */
#include "platform/foundation/MD5.h"
#include "platform/foundation/NSUUID.h"
#include "platform/foundation/Regex.h"

#include <gtest/gtest.h>
#include <set>

TEST(NSUUIDTest, CanonicalUpperCaseVersion4TextNewOnEveryCall)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = platform::newUUIDString();
        ASSERT_EQ(id.size(), 36u);
        // The fixed 4 marks the version, and the leading 8, 9, A or B of the fourth group marks
        // the variant.
        EXPECT_TRUE(
            platform::regexMatchesWhole(id, "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"))
            << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(MD5Test, DigestsOfTheStandardVectors)
{
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::md5Hex(c.input), c.digest) << c.input;
    // The data holds a zero byte; the three-byte string must hash the same, which it could not if
    // either were read as a C string ending at the zero.
    EXPECT_EQ(platform::md5Hex(NSData{'a', 0, 'b'}), platform::md5Hex(std::string("a\0b", 3)));
    // Cutting at the zero would hash just "a", so the digests must differ.
    EXPECT_NE(platform::md5Hex(NSData{'a', 0, 'b'}), platform::md5Hex("a"));
}
