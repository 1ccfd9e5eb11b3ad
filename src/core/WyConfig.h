#pragma once
// WyConfig: the application's configuration, one object (currentConfig) whose properties
// live in the standard user defaults under their own names. Every property is read from
// the defaults on each call, so a value written elsewhere is seen at once.
//
// All accessors go through the two generic ones: `valueForKey` reads the key named like
// the getter; `setValue` takes a setter's name ("setCityId:") and stores under the key
// the setter names (its fourth character lowered, then the rest without ":", so
// "setJSESSIONID:" stores "jSESSIONID"). Arrays are stored as keyed archives and read
// back as arrays; storing nil (JSON null, std::nullopt) removes the key.
//
// The secrets among these keys (`token`, `phonePwd` and "weiboToken", see secretKeys) are
// kept in the keychain instead (SecretStore), through the same accessors: nothing else
// changes for a caller, and a clear value an earlier version left in user defaults moves
// into the keychain when first read, or when the defaults are first used in a run.
//
// Main thread only.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NSUserDefaults;

class WyConfig {
public:
    // The one configuration object, made on the first call.
    static WyConfig& currentConfig();

    WyConfig(const WyConfig&) = delete;
    WyConfig& operator=(const WyConfig&) = delete;

    // The standard user defaults, with this object's "d…" fallbacks registered.
    NSUserDefaults& defaults() const;

    // Kept in the object only, never persisted; `rese` sets it to 0.
    long isNeedShare() const { return isNeedShare_; }
    void setIsNeedShare(long value) { isNeedShare_ = value; }

    // Logs out and returns to the default city: every property is removed except
    // cityId "1", token "" and cityName "呼和浩特"; isNeedShare becomes 0. phonePwd leaves
    // the keychain; the token stays there as the empty text; "weiboToken" is kept.
    void rese();

    // ---- The generic accessors ----
    // The value stored under `getterName`, any name (declared property or not); an
    // archived array comes back as the array, bytes that are no archive as nil. JSON null
    // when nothing is stored.
    Json valueForKey(std::string_view getterName) const;
    // Stores `value` under the key of `setterName` ("setCityId:" or "setCityId"). A name
    // that does not begin with "set" or names no key is refused (logged, nothing stored),
    // and so is a secret key given a value that is no text (a number is kept as its text).
    // Returns whether the value was stored (or the key removed for nil).
    bool setValue(std::string_view setterName, const Json& value);
    // "setCityId:" -> "cityId"; none for a name that names no key.
    static std::optional<std::string> keyForSetter(std::string_view setterName);

    // The dynamic properties in their declared order.
    static const std::vector<std::string>& propertyNames();
    // The key of a property's registered fallback: "cityId" -> "dCityId".
    static std::string registeredDefaultKey(std::string_view property);
    // The keys whose values are secrets, kept in the keychain: "token", "phonePwd",
    // "weiboToken".
    static const std::vector<std::string>& secretKeys();
    static bool isSecretKey(std::string_view key);

    // The Weibo access token of the last Weibo authorisation (user-defaults key
    // "weiboToken" in earlier versions; a secret). Not a configuration property: `rese`
    // keeps it, since the log-out and the Weibo shares still need it.
    std::optional<std::string> weiboToken() const { return text("weiboToken"); }
    void setWeiboToken(const std::optional<std::string>& value) { setText("setWeiboToken:", value); }

    // ---- Typed accessors of the dynamic properties ----
    // A getter gives none when nothing is stored (a cleared isLogin reads as not logged
    // in); a text getter reads a stored number as its decimal text.
    std::optional<bool> hasSendSMS() const { return flag("hasSendSMS"); }
    void setHasSendSMS(const std::optional<bool>& value) { setFlag("setHasSendSMS:", value); }
    std::optional<bool> hasLoginPwd() const { return flag("hasLoginPwd"); }
    void setHasLoginPwd(const std::optional<bool>& value) { setFlag("setHasLoginPwd:", value); }
    std::optional<std::string> pubkey() const { return text("pubkey"); }
    void setPubkey(const std::optional<std::string>& value) { setText("setPubkey:", value); }
    std::optional<std::string> userAreaNum() const { return text("userAreaNum"); }
    void setUserAreaNum(const std::optional<std::string>& value) { setText("setUserAreaNum:", value); }
    std::optional<std::int64_t> userCounty() const { return number("userCounty"); }
    void setUserCounty(const std::optional<std::int64_t>& value) { setNumber("setUserCounty:", value); }
    std::optional<std::string> brandBusiNum() const { return text("brandBusiNum"); }
    void setBrandBusiNum(const std::optional<std::string>& value) { setText("setBrandBusiNum:", value); }
    std::optional<std::string> userType() const { return text("userType"); }
    void setUserType(const std::optional<std::string>& value) { setText("setUserType:", value); }
    std::optional<std::string> userState() const { return text("userState"); }
    void setUserState(const std::optional<std::string>& value) { setText("setUserState:", value); }
    std::optional<std::string> balance() const { return text("balance"); }
    void setBalance(const std::optional<std::string>& value) { setText("setBalance:", value); }
    std::optional<std::string> brandJbNumName() const { return text("brandJbNumName"); }
    void setBrandJbNumName(const std::optional<std::string>& value) { setText("setBrandJbNumName:", value); }
    std::optional<std::string> userName() const { return text("userName"); }
    void setUserName(const std::optional<std::string>& value) { setText("setUserName:", value); }
    std::optional<std::string> cityBusiNum() const { return text("cityBusiNum"); }
    void setCityBusiNum(const std::optional<std::string>& value) { setText("setCityBusiNum:", value); }
    std::optional<std::string> phoneNumber() const { return text("phoneNumber"); }
    void setPhoneNumber(const std::optional<std::string>& value) { setText("setPhoneNumber:", value); }
    std::optional<std::string> phonePwd() const { return text("phonePwd"); }
    void setPhonePwd(const std::optional<std::string>& value) { setText("setPhonePwd:", value); }
    std::optional<std::string> jSESSIONID() const { return text("jSESSIONID"); }
    void setJSESSIONID(const std::optional<std::string>& value) { setText("setJSESSIONID:", value); }
    std::optional<std::string> curMonthFee() const { return text("curMonthFee"); }
    void setCurMonthFee(const std::optional<std::string>& value) { setText("setCurMonthFee:", value); }
    std::optional<std::string> usedFlow() const { return text("usedFlow"); }
    void setUsedFlow(const std::optional<std::string>& value) { setText("setUsedFlow:", value); }
    std::optional<std::string> totalFlow() const { return text("totalFlow"); }
    void setTotalFlow(const std::optional<std::string>& value) { setText("setTotalFlow:", value); }
    std::optional<std::string> isUnlimitedBandwidth() const { return text("isUnlimitedBandwidth"); }
    void setIsUnlimitedBandwidth(const std::optional<std::string>& value) { setText("setIsUnlimitedBandwidth:", value); }
    std::optional<std::string> isPlayAt() const { return text("isPlayAt"); }
    void setIsPlayAt(const std::optional<std::string>& value) { setText("setIsPlayAt:", value); }
    std::optional<std::string> isHalfFlag() const { return text("isHalfFlag"); }
    void setIsHalfFlag(const std::optional<std::string>& value) { setText("setIsHalfFlag:", value); }
    std::optional<std::string> useFlux() const { return text("useFlux"); }
    void setUseFlux(const std::optional<std::string>& value) { setText("setUseFlux:", value); }
    std::optional<std::string> is4G() const { return text("is4G"); }
    void setIs4G(const std::optional<std::string>& value) { setText("setIs4G:", value); }
    std::optional<std::string> mailCount() const { return text("mailCount"); }
    void setMailCount(const std::optional<std::string>& value) { setText("setMailCount:", value); }
    std::optional<std::string> isUsedZy() const { return text("isUsedZy"); }
    void setIsUsedZy(const std::optional<std::string>& value) { setText("setIsUsedZy:", value); }
    std::optional<std::string> zyTotal() const { return text("zyTotal"); }
    void setZyTotal(const std::optional<std::string>& value) { setText("setZyTotal:", value); }
    std::optional<std::string> zyUsed() const { return text("zyUsed"); }
    void setZyUsed(const std::optional<std::string>& value) { setText("setZyUsed:", value); }
    std::optional<std::string> score() const { return text("score"); }
    void setScore(const std::optional<std::string>& value) { setText("setScore:", value); }
    std::optional<std::string> eCoin() const { return text("eCoin"); }
    void setECoin(const std::optional<std::string>& value) { setText("setECoin:", value); }
    std::optional<std::string> mpoint() const { return text("mpoint"); }
    void setMpoint(const std::optional<std::string>& value) { setText("setMpoint:", value); }
    std::optional<std::int64_t> resultCode() const { return number("resultCode"); }
    void setResultCode(const std::optional<std::int64_t>& value) { setNumber("setResultCode:", value); }
    std::optional<std::string> unReadHotPushCount() const { return text("unReadHotPushCount"); }
    void setUnReadHotPushCount(const std::optional<std::string>& value) { setText("setUnReadHotPushCount:", value); }
    std::optional<bool> isLogin() const { return flag("isLogin"); }
    void setIsLogin(const std::optional<bool>& value) { setFlag("setIsLogin:", value); }
    std::optional<bool> isAutoLogin() const { return flag("isAutoLogin"); }
    void setIsAutoLogin(const std::optional<bool>& value) { setFlag("setIsAutoLogin:", value); }
    std::optional<std::string> twoNetFlux() const { return text("twoNetFlux"); }
    void setTwoNetFlux(const std::optional<std::string>& value) { setText("setTwoNetFlux:", value); }
    std::optional<std::string> threeNetFlux() const { return text("threeNetFlux"); }
    void setThreeNetFlux(const std::optional<std::string>& value) { setText("setThreeNetFlux:", value); }
    std::optional<std::string> fourNetFlux() const { return text("fourNetFlux"); }
    void setFourNetFlux(const std::optional<std::string>& value) { setText("setFourNetFlux:", value); }
    std::optional<std::string> jxs() const { return text("jxs"); }
    void setJxs(const std::optional<std::string>& value) { setText("setJxs:", value); }
    std::optional<std::string> cjn() const { return text("cjn"); }
    void setCjn(const std::optional<std::string>& value) { setText("setCjn:", value); }
    std::optional<std::string> shareMessed() const { return text("shareMessed"); }
    void setShareMessed(const std::optional<std::string>& value) { setText("setShareMessed:", value); }
    std::optional<std::string> shareMessedId() const { return text("shareMessedId"); }
    void setShareMessedId(const std::optional<std::string>& value) { setText("setShareMessedId:", value); }
    std::optional<std::string> shareSuccess() const { return text("shareSuccess"); }
    void setShareSuccess(const std::optional<std::string>& value) { setText("setShareSuccess:", value); }
    std::optional<bool> needDoShareMessod() const { return flag("needDoShareMessod"); }
    void setNeedDoShareMessod(const std::optional<bool>& value) { setFlag("setNeedDoShareMessod:", value); }
    std::optional<bool> isLocked() const { return flag("isLocked"); }
    void setIsLocked(const std::optional<bool>& value) { setFlag("setIsLocked:", value); }
    std::optional<bool> isLight() const { return flag("isLight"); }
    void setIsLight(const std::optional<bool>& value) { setFlag("setIsLight:", value); }
    std::optional<std::string> bunderPath() const { return text("bunderPath"); }
    void setBunderPath(const std::optional<std::string>& value) { setText("setBunderPath:", value); }
    std::optional<std::string> cityId() const { return text("cityId"); }
    void setCityId(const std::optional<std::string>& value) { setText("setCityId:", value); }
    std::optional<std::string> token() const { return text("token"); }
    void setToken(const std::optional<std::string>& value) { setText("setToken:", value); }
    std::optional<std::string> cityName() const { return text("cityName"); }
    void setCityName(const std::optional<std::string>& value) { setText("setCityName:", value); }

private:
    WyConfig();
    std::optional<std::string> text(std::string_view key) const;
    std::optional<bool> flag(std::string_view key) const;
    std::optional<std::int64_t> number(std::string_view key) const;
    void setText(std::string_view setterName, const std::optional<std::string>& value);
    void setFlag(std::string_view setterName, const std::optional<bool>& value);
    void setNumber(std::string_view setterName, const std::optional<std::int64_t>& value);

    long isNeedShare_ = 0;
};
