// The ticket requests: which list request fits the log-in state, which answers hold a
// list, and the delete path, which carries the ticket's id in full.
#include "src/catalogue/tickets/TicketRequests.h"

#include "src/core/RequestCatalogue.h"
#include "src/core/WyConfig.h"

#include "platform/foundation/NSUserDefaults.h"
#include "tests/support/PlatformTest.h"

namespace {

class TicketRequestsTest : public PlatformTest {
protected:
    // Resets the stored defaults and the login state, so a device id or log-in left by another
    // test cannot change the paths.
    void SetUp() override
    {
        PlatformTest::SetUp();
        NSUserDefaults::resetStandardUserDefaults();
        WyConfig::currentConfig().rese();
    }
};

TEST_F(TicketRequestsTest, DeletePathCarriesTheWholeIdAndNothingIsSentForAnIdThatIsNoInteger)
{
    struct Case {
        Json id;
        std::optional<std::string> path;
    };
    // Whole numbers, decimal strings and whole-valued doubles give a path. Text, partial numbers,
    // padded or empty strings, values outside signed 64 bits, fractions, booleans, null, objects
    // and arrays give none.
    const Case cases[] = {
        {42, "prize/delete?id=42"},
        {"42", "prize/delete?id=42"},
        {4294967297LL, "prize/delete?id=4294967297"},  // past 32 bits: no truncation to 1
        {"9223372036854775807", "prize/delete?id=9223372036854775807"},
        {9007199254740993LL, "prize/delete?id=9007199254740993"},
        {-7, "prize/delete?id=-7"},
        {42.0, "prize/delete?id=42"},
        {"abc", std::nullopt},  // would be 0: another ticket
        {"42abc", std::nullopt},
        {" 42", std::nullopt},
        {"", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {18446744073709551615ULL, std::nullopt},
        {4.5, std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {Json::object(), std::nullopt},
        {Json::array({42}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicketRequests::deletePath({{"id", c.id}}), c.path) << c.id.dump();
    // A record without an id, or no record at all, gives no path.
    EXPECT_EQ(TicketRequests::deletePath({{"productName", "无编号"}}), std::nullopt);
    EXPECT_EQ(TicketRequests::deletePath(nullptr), std::nullopt);
}

TEST_F(TicketRequestsTest, ListsGoByDeviceWhenLoggedOffAndByAccountWhenLoggedIn)
{
    // The device identifier is read from the defaults under "uduuid".
    NSUserDefaults::standardUserDefaults().setObject("dev-1", "uduuid");
    auto usable = TicketRequests::usableTickets();
    auto unusable = TicketRequests::unusableTickets();
    EXPECT_EQ(usable.code, 7);
    EXPECT_EQ(usable.path, "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=dev-1");
    // The two lists keep different request codes, and the expired list's code changes with the
    // log-in state while the usable list's does not.
    EXPECT_EQ(unusable.code, 9);
    EXPECT_EQ(
        unusable.path, "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=dev-1");

    // Logging in drops the search_EQ_imei filter from both paths.
    WyConfig::currentConfig().setIsLogin(true);
    usable = TicketRequests::usableTickets();
    unusable = TicketRequests::unusableTickets();
    EXPECT_EQ(usable.code, 7);
    EXPECT_EQ(usable.path, "user/prizes?page=1&page.size=100&search_EQ_status=0");
    EXPECT_EQ(unusable.code, 8);
    EXPECT_EQ(unusable.path, "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0");
}

TEST_F(TicketRequestsTest, OnlyANonEmptyArrayUnderContentIsAList)
{
    const Json ticket = {{"id", 1}};
    struct Case {
        ServiceAnswer answer;
        std::size_t tickets;
    };
    // Only the first case has a non-empty array under "content". An empty, null, object or string
    // content, a missing key, a bare array, no answer and headers alone all count as no list.
    const Case cases[] = {
        {ServiceAnswer::body({{"content", Json::array({ticket, ticket})}}), 2},
        {ServiceAnswer::body({{"content", Json::array()}}), 0},
        {ServiceAnswer::body({{"content", nullptr}}), 0},
        {ServiceAnswer::body({{"content", ticket}}), 0},
        {ServiceAnswer::body({{"content", "tickets"}}), 0},
        {ServiceAnswer::body({{"total", 3}}), 0},
        {ServiceAnswer::body(Json::array({ticket})), 0},
        {ServiceAnswer::nil(), 0},
        {ServiceAnswer::headerFields({{"X-AUTH-TOKEN", "t"}}), 0},
    };
    for (const Case& c : cases) {
        Json tickets = TicketRequests::ticketsOf(c.answer);
        // The result is an array in every case, so callers can count it without a type check.
        ASSERT_TRUE(tickets.is_array()) << c.answer.value().dump();
        EXPECT_EQ(tickets.size(), c.tickets) << c.answer.value().dump();
    }
}

TEST_F(TicketRequestsTest, ARefusalIsANonEmptyMessageText)
{
    EXPECT_EQ(TicketRequests::refusalOf(ServiceAnswer::body({{"message", "商家密码错误"}})), "商家密码错误");
    // An empty, null or numeric message, a missing key, or a bare array is not a refusal.
    for (const Json& body : {Json{{"message", ""}}, Json{{"message", nullptr}}, Json{{"message", 3}}, Json::object(),
             Json::array({"商家密码错误"})})
        EXPECT_EQ(TicketRequests::refusalOf(ServiceAnswer::body(body)), std::nullopt) << body.dump();
    // No answer at all gives no refusal either.
    EXPECT_EQ(TicketRequests::refusalOf(ServiceAnswer::nil()), std::nullopt);
}

}  // namespace
