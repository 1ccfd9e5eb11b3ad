// What a product record and WeChat's answer decide about a gift: a share counts only when
// its result says it succeeded, the share rule and the gifts left read as the record's
// numbers, and the gift request's answer tells a grant from a refusal and from nonsense.
#include "src/catalogue/product/ProductGiftRules.h"

#include <gtest/gtest.h>

namespace {

struct RecordCase {
    Json record;
    bool expected;
};

// Only a result that says 1 is a successful share: WeChat's answer carries "1" or "-1",
// and anything else (nothing at all, a zero, a word) is no proof that the product was shared.
TEST(ProductGiftRulesTest, OnlyAResultOfOneIsASuccessfulShare)
{
    const RecordCase cases[] = {
        {{{"isNeedShare", 1}}, true},
        {{{"isNeedShare", "1"}}, true},
        {{{"isNeedShare", 1.0}}, true},
        {{{"isNeedShare", -1}}, false},
        {{{"isNeedShare", "-1"}}, false},
        {{{"isNeedShare", 0}}, false},
        {{{"isNeedShare", 2}}, false},
        {{{"isNeedShare", "分享成功"}}, false},
        {{{"isNeedShare", nullptr}}, false},
        {Json::object(), false},
        {Json(), false},
        {Json::array({1}), false},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(ProductGift::shareSucceeded(c.record), c.expected) << c.record.dump();
}

TEST(ProductGiftRulesTest, TheShareRuleHoldsOnlyForForceShareOne)
{
    const RecordCase cases[] = {
        {{{"forceShare", 1}}, true},
        {{{"forceShare", "1"}}, true},
        {{{"forceShare", 0}}, false},
        {{{"forceShare", 2}}, false},
        {{{"forceShare", -1}}, false},
        {{{"forceShare", "是"}}, false},
        {{{"forceShare", nullptr}}, false},
        {Json::object(), false},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(ProductGift::requiresShare(c.record), c.expected) << c.record.dump();
}

TEST(ProductGiftRulesTest, GiftsAreLeftWhileTheCountIsNotZero)
{
    const RecordCase cases[] = {
        {{{"surplusNumber", 5}}, true},
        {{{"surplusNumber", "12"}}, true},
        {{{"surplusNumber", 1}}, true},
        {{{"surplusNumber", 0}}, false},
        {{{"surplusNumber", "0"}}, false},
        {{{"surplusNumber", 0.5}}, false},
        {{{"surplusNumber", "无"}}, false},
        {{{"surplusNumber", nullptr}}, false},
        {Json::object(), false},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(ProductGift::hasGiftsLeft(c.record), c.expected) << c.record.dump();
}

// The empty text is a grant, a text a refusal to show, and none an answer that says
// neither (the page then shows no success panel).
TEST(ProductGiftRulesTest, TheGiftAnswerIsAGrantARefusalOrNeither)
{
    struct Case {
        const char* name;
        ServiceAnswer answer;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"no message", ServiceAnswer::body(Json::object()), ""},
        {"empty message", ServiceAnswer::body({{"message", ""}}), ""},
        {"null message", ServiceAnswer::body({{"message", nullptr}}), ""},
        {"refusal", ServiceAnswer::body({{"message", "您已领取过该礼品"}}), "您已领取过该礼品"},
        {"numeric refusal", ServiceAnswer::body({{"message", 404}}), "404"},
        {"message of a list", ServiceAnswer::body({{"message", Json::array({"x"})}}), std::nullopt},
        {"list answer", ServiceAnswer::body(Json::array({{{"message", ""}}})), std::nullopt},
        {"no JSON", ServiceAnswer::nil(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProductGift::refusalOf(c.answer), c.refusal) << c.name;
}

// "地址：" and the address after it; a text too short to hold more than the label holds
// no address.
TEST(ProductGiftRulesTest, TheFetchAddressLosesItsThreeCharacterLabel)
{
    const std::pair<Json, std::string> cases[] = {
        {"地址：新城区中山东路12号", "新城区中山东路12号"},
        {"地址：", ""},
        {"A1", ""},
        {"", ""},
        {42345, "45"},
        {nullptr, ""},
        {false, ""},
        {Json::array(), ""},
    };
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(ProductGift::fetchAddress({{"simpleAddress", address}}), shown) << address.dump();
    EXPECT_EQ(ProductGift::fetchAddress(Json()), "");
}

}  // namespace
