#pragma once
// The records the application builds itself: the gift request's body (PrizeAddRecord),
// the social log-in's identity (ThirdLoginRecord), the outcome of a WeChat share
// (ShareResultRecord) and the invitation's share content (ShareContentRecord, the one
// record that is no dictionary).
#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NSData.h"

#include <optional>
#include <string>

namespace Records {

// The survey's answer codes as texts: gender "1" or "2", age "1" to "6", job "1" to "5";
// the empty text for a group not answered yet.
struct SurveyAnswers {
    std::string gender;
    std::string age;
    std::string job;
};

// {"productId": the product's "id" as received, "imei", "customerTelephone"} and, when
// the survey was answered in this visit, "gender", "age" and "job" (a group without an
// answer is left out: the server takes no empty code).
Json makePrizeAddRecord(const Json& productId, const std::string& imei, const std::string& customerTelephone,
    const std::optional<SurveyAnswers>& survey = std::nullopt);

// The survey's save body (UserInfoRecord): "imei" and the answered groups' "gender",
// "age" and "job".
Json makeUserInfoRecord(const SurveyAnswers& answers, const std::string& imei);

inline constexpr const char* kThirdTypeWeibo = "sina";
inline constexpr const char* kThirdTypeQQ = "qq";

// {"thirdType", "openId" (as received), "screenName", "imei"}.
Json makeThirdLoginRecord(
    const std::string& thirdType, const Json& openId, const std::string& screenName, const std::string& imei);

// {"isNeedShare": "1"} after a successful share, {"isNeedShare": "-1"} otherwise.
Json makeShareResultRecord(bool shared);

}  // namespace Records

// The invitation's share content, filled from the server's constants 10, 11 and 12.
struct ShareContentRecord {
    NSData shareImageData;     // the share image's bytes (constant 10 is its path)
    std::string shareContent;  // constant 11
    std::string shareUrl;      // constant 12, the invitation link
};
