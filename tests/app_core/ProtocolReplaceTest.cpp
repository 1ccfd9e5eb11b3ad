// ProtocolReplace: "$key$" texts, and SQL placeholders turned into bound parameters.
#include "src/core/ProtocolReplace.h"
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(ProtocolReplace, ReplacesDollarKeysInKeyOrder)
{
    ProtocolReplace replace;
    EXPECT_EQ(replace.replaceProtocol("tel:$phone$/$phone$?c=$city$", Json{{"phone", "138"}, {"city", "呼和浩特"}}),
        "tel:138/138?c=呼和浩特");
    EXPECT_EQ(replace.replaceProtocol("no dollars here", Json{{"a", "b"}}), "no dollars here");
    EXPECT_EQ(replace.replaceProtocol("$a$", std::nullopt), "$a$");
    EXPECT_EQ(replace.replaceProtocol("$n$", Json{{"n", 5}}), "5");
}

TEST(ProtocolReplace, SqlPlaceholdersBecomeNumberedParameters)
{
    BoundSql bound = ProtocolReplace().replaceSql(
        "SELECT * FROM t WHERE a = :a OR b = :b OR c = :a", Json{{"a", "x\" OR 1=1 --"}, {"b", "y"}});
    EXPECT_EQ(bound.sql, "SELECT * FROM t WHERE a = ?1  OR b = ?2  OR c = ?1 ");
    EXPECT_EQ(bound.parameters, (std::vector<std::string>{"x\" OR 1=1 --", "y"}));
}

TEST(ProtocolReplace, KeyOrderDecidesOverlappingNames)
{
    // "id" goes first, so the placeholder of "idx" becomes id's parameter followed by x.
    BoundSql bound = ProtocolReplace().replaceSql("WHERE a = :idx", Json{{"id", "5"}, {"idx", "7"}});
    EXPECT_EQ(bound.sql, "WHERE a = ?1 x");
    EXPECT_EQ(bound.parameters, (std::vector<std::string>{"5"}));

    BoundSql untouched = ProtocolReplace().replaceSql("SELECT :a", Json::object());
    EXPECT_EQ(untouched.sql, "SELECT :a");
    EXPECT_TRUE(untouched.parameters.empty());
}

}  // namespace
