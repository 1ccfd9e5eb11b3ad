// Gift tickets on the demo server: granted, listed, fetched with the vendor's password,
// consumed, deleted and expired, with the server's refusals as "message" answers.
#include "tests/demo/DemoSamples.h"
#include "tests/demo/DemoServerFixture.h"

namespace {

// Ticket helpers over the fixture's clock and server. Each test starts from the sample data with
// the clock at `kStart`.
class DemoPrizes : public DemoServerTest {
protected:
    // Asks for the usable tickets by device, through the spec's device path filled with the imei.
    Json usableOf(const Json& imei)
    {
        const RequestSpec* spec = RequestCatalogue::find(kRequestUsablePrizes);
        return content(client().post(RequestCatalogue::fillPath(spec->devicePath, {imei}).value()));
    }
    // The same list, asked for by the signed-in account instead of a device.
    Json usableOfAccount(const std::string& token) { return content(send(kRequestUsablePrizes, {}, {}, token)); }
    Json unusableOf(const Json& imei) { return content(send(kRequestUnusablePrizesByDevice, {imei})); }
    // Gives the JSON body of the grant, which equals `kDone` on success or holds a refusal
    // message.
    Json grant(
        const Json& productId, const Json& imei, const std::string& telephone = "", const std::string& token = "")
    {
        Json record = {{"productId", productId}, {"imei", imei}, {"customerTelephone", telephone}};
        return send(kRequestPrizeAdd, {}, record, token).json();
    }
    // Searches only page 1 of the first filter, so it returns null for any product that is not
    // listed there.
    Json product(int id)
    {
        for (const Json& p : content(send(kRequestProductList, {"1", 1, "1"})))
            if (p["id"] == id)
                return p;
        return nullptr;
    }
};

TEST_F(DemoPrizes, aGrantedTicketIsListedAsUsableForTheDeviceAndLaterTheAccount)
{
    // A grant takes one from the remaining stock, from 20 down to the 19 checked below.
    EXPECT_EQ(product(1)["surplusNumber"], 20);
    ASSERT_EQ(grant(1, "device-a"), kDone);

    Json usable = usableOf("device-a");
    ASSERT_EQ(usable.size(), 1u);
    EXPECT_EQ(usable[0]["status"], 0);
    EXPECT_EQ(usable[0]["buyStatus"], 0);
    EXPECT_EQ(usable[0]["productName"], "竹纤维毛巾");
    EXPECT_EQ(usable[0]["productVendorName"], "青城百货");
    // The ticket expires a week after the fixture's fixed clock: `kStart + 7 * kDay`.
    EXPECT_EQ(usable[0]["validTime"], now() + 7 * kDay);
    EXPECT_EQ(usable[0]["product"]["fetchAddress"], "呼和浩特市新城区中山东路12号");
    EXPECT_EQ(product(1)["surplusNumber"], 19);
    EXPECT_TRUE(usableOf("device-b").empty());

    // The device's tickets follow it into the account it signs in to.
    std::string token = signIn("demo", "123456", "device-a");
    // Once signed in with `device-a`, the account lists the newly granted ticket first, ahead of
    // its own 102 and 101.
    EXPECT_EQ(ids(usableOfAccount(token)), (std::vector<Json>{usable[0]["id"], 102, 101}));
}

TEST_F(DemoPrizes, refusalsOfAGrantComeAsAMessage)
{
    struct Case {
        const char* what;
        std::optional<Json> body;
        const char* message;
    };
    const Case cases[] = {
        {"no record yet", std::nullopt, "缺少领取信息，请稍后再试"},
        {"no device", Json{{"productId", 1}}, "缺少领取信息，请稍后再试"},
        {"unknown product", Json{{"productId", 999}, {"imei", "d"}}, "礼品不存在"},
        {"none left", Json{{"productId", 5}, {"imei", "d"}}, "礼品已送完"},
        {"activity ended", Json{{"productId", 6}, {"imei", "d"}}, "活动已结束"},
        {"phone credit without a number", Json{{"productId", 11}, {"imei", "d"}, {"customerTelephone", ""}},
            "请填写手机号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProtocolAnswer answer = send(kRequestPrizeAdd, {}, c.body);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.json(), Json({{"message", c.message}}));
    }
    // None of the refused grants created a ticket for device `d`.
    EXPECT_TRUE(usableOf("d").empty());
}

TEST_F(DemoPrizes, aSecondGrantOfTheSameProductIsRefusedWhileTheFirstIsUsable)
{
    ASSERT_EQ(grant("11", "device-a", "13912345678"), kDone);  // the id as text finds the product too
    // While the first ticket is usable, the same device is refused a second one. A different
    // device is still granted the same product.
    EXPECT_EQ(grant(11, "device-a", "13912345678"), Json({{"message", "您已领取过该礼品"}}));
    EXPECT_EQ(grant(11, "device-b", "13912345679"), kDone);
    EXPECT_EQ(usableOf("device-a")[0]["customerTelephone"], "13912345678");
}

TEST_F(DemoPrizes, fetchingNeedsTheVendorsPasswordAndMovesTheTicketToTheUsedList)
{
    Json wrong = send(kRequestPrizeFetch, {}, Json{{"id", 201}, {"fetchPassword", "0000"}}).json();
    EXPECT_EQ(wrong, Json({{"message", "商家密码错误"}}));
    // A wrong password leaves ticket 201 usable.
    EXPECT_EQ(ids(usableOf(kDevice)), std::vector<Json>{201});

    EXPECT_EQ(send(kRequestPrizeFetch, {}, Json{{"id", 201}, {"fetchPassword", "8888"}}).json(), kDone);
    EXPECT_TRUE(usableOf(kDevice).empty());
    Json used = unusableOf(kDevice);
    // The used list keeps each id in its stored type: text "203", then the expired 202, then 201
    // after fetching. The order is descending.
    ASSERT_EQ(ids(used), (std::vector<Json>{"203", 202, 201}));
    // A fetched ticket has status 1; an expired one has -1.
    EXPECT_EQ(used[2]["status"], 1);

    // The id given as text finds ticket 201 as well, which is now refused because it was already
    // fetched.
    EXPECT_EQ(send(kRequestPrizeFetch, {}, Json{{"id", "201"}, {"fetchPassword", "8888"}}).json(),
        Json({{"message", "礼品券已领取"}}));
    // An expired ticket is refused before anything else is checked about the fetch.
    EXPECT_EQ(send(kRequestPrizeFetch, {}, Json{{"id", 202}, {"fetchPassword", "6666"}}).json(),
        Json({{"message", "礼品券已过期"}}));
}

TEST_F(DemoPrizes, consumingThenDeletingATicket)
{
    EXPECT_EQ(send(kRequestPrizeBuy, {}, Json{{"id", "203"}, {"buyPassword", "8888"}}).json(),
        Json({{"message", "商家密码错误"}}));
    // After a successful purchase, ticket 203 sits first in the used list with `buyStatus` 1, and
    // a second purchase is refused.
    EXPECT_EQ(send(kRequestPrizeBuy, {}, Json{{"id", "203"}, {"buyPassword", "6666"}}).json(), kDone);
    EXPECT_EQ(unusableOf(kDevice)[0]["buyStatus"], 1);
    EXPECT_EQ(send(kRequestPrizeBuy, {}, Json{{"id", "203"}, {"buyPassword", "6666"}}).json(),
        Json({{"message", "礼品券已消费"}}));

    // The delete path carries the id as an integer, whatever its type in the record.
    EXPECT_EQ(send(kRequestPrizeDelete, {"203"}).json(), kDone);
    // Only the expired ticket 202 remains.
    EXPECT_EQ(ids(unusableOf(kDevice)), std::vector<Json>{202});
    // Deleting the same ticket a second time is refused as unknown.
    EXPECT_EQ(send(kRequestPrizeDelete, {203}).json(), Json({{"message", "礼品券不存在"}}));
}

TEST_F(DemoPrizes, anUnfetchedTicketExpiresAfterItsValidity)
{
    ASSERT_EQ(grant(12, "device-a", "13912345678"), kDone);  // valid for 3 days
    // Boundary check: at `kStart + 3 * kDay` the clock equals `validTime`, and the ticket still
    // counts as usable. One more day moves it to the used list with status -1.
    passDays(3);
    EXPECT_EQ(usableOf("device-a").size(), 1u);
    passDays(1);
    EXPECT_TRUE(usableOf("device-a").empty());
    Json expired = unusableOf("device-a");
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0]["status"], -1);
}

TEST_F(DemoPrizes, listsNeedAnAccountOrADevice)
{
    std::string token = signIn();
    EXPECT_EQ(ids(usableOfAccount(token)), (std::vector<Json>{102, 101}));
    EXPECT_EQ(ids(content(send(kRequestUnusablePrizesByAccount, {}, {}, token))), (std::vector<Json>{105, 104, 103}));
    // With no token, or a token that is not valid, no tickets come back.
    EXPECT_TRUE(usableOfAccount("").empty());
    EXPECT_TRUE(usableOfAccount("not-a-token").empty());
}

TEST_F(DemoPrizes, aGrantLeavesAMessageForTheDeviceInTheProductsCity)
{
    // The grant adds a message for `device-a` in 包头, stamped with the current clock and listed
    // before the city-wide message. `device-b` sees only the city-wide one.
    ASSERT_EQ(grant(13, "device-a"), kDone);  // a product of 包头
    Json messages = content(send(kRequestUserMessages, {"device-a", "包头"}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["message"], "您获得了礼品券：保温杯");
    EXPECT_EQ(messages[0]["createTime"], now());
    EXPECT_EQ(messages[1]["message"], "包头站活动开始啦。");
    EXPECT_EQ(content(send(kRequestUserMessages, {"device-b", "包头"})).size(), 1u);
}

}  // namespace
