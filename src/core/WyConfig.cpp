#include "src/core/WyConfig.h"

#include "platform/foundation/Checks.h"
#include "platform/foundation/JsonValues.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSUserDefaults.h"
#include "src/core/SecretStore.h"

#include <algorithm>

#include <cctype>

namespace {

constexpr const char* kDefaultCityId = "1";
constexpr const char* kDefaultCityName = "呼和浩特";

// The fallbacks registered under "d…" keys. The accessors read the plain names, so these
// values never reach a caller; they are kept because other code may look at them.
Json registeredDefaults()
{
    Json values = Json::object();
    for (const std::string& property : WyConfig::propertyNames())
        values[WyConfig::registeredDefaultKey(property)] = "";
    for (const char* off : {"hasLoginPwd", "hasSendSMS", "isLogin", "isAutoLogin", "needDoShareMessod", "isLocked"})
        values[WyConfig::registeredDefaultKey(off)] = false;
    values[WyConfig::registeredDefaultKey("isLight")] = true;
    values[WyConfig::registeredDefaultKey("jSESSIONID")] = "1";
    values[WyConfig::registeredDefaultKey("cityId")] = kDefaultCityId;
    values[WyConfig::registeredDefaultKey("cityName")] = kDefaultCityName;
    return values;
}

}  // namespace

WyConfig& WyConfig::currentConfig()
{
    static WyConfig config;
    return config;
}

WyConfig::WyConfig()
{
    defaults();  // registers the fallbacks
}

NSUserDefaults& WyConfig::defaults() const
{
    MORAVI_ASSERT_MAIN_THREAD();
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    // The registration domain is volatile: a new standard defaults object (a restart of
    // the defaults, another sandbox) has lost it, so register again when it is missing.
    if (defaults.objectForKey(registeredDefaultKey("cityId")).is_null()) {
        defaults.registerDefaults(registeredDefaults());
        // First use of these defaults in this run: no secret of an earlier version stays
        // in the clear, not even one that is never read (phonePwd).
        for (const std::string& key : secretKeys())
            SecretStore::migrate(defaults, key);
    }
    return defaults;
}

const std::vector<std::string>& WyConfig::propertyNames()
{
    static const std::vector<std::string> names{
        "hasSendSMS", "hasLoginPwd", "pubkey", "userAreaNum", "userCounty", "brandBusiNum", "userType",
        "userState", "balance", "brandJbNumName", "userName", "cityBusiNum", "phoneNumber", "phonePwd",
        "jSESSIONID", "curMonthFee", "usedFlow", "totalFlow", "isUnlimitedBandwidth", "isPlayAt", "isHalfFlag",
        "useFlux", "is4G", "mailCount", "isUsedZy", "zyTotal", "zyUsed", "score", "eCoin", "mpoint",
        "resultCode", "unReadHotPushCount", "isLogin", "isAutoLogin", "twoNetFlux", "threeNetFlux",
        "fourNetFlux", "jxs", "cjn", "shareMessed", "shareMessedId", "shareSuccess", "needDoShareMessod",
        "isLocked", "isLight", "bunderPath", "cityId", "token", "cityName",
    };
    return names;
}

std::string WyConfig::registeredDefaultKey(std::string_view property)
{
    std::string key = "d";
    key += property;
    if (key.size() > 1)
        key[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[1])));
    return key;
}

const std::vector<std::string>& WyConfig::secretKeys()
{
    static const std::vector<std::string> keys{"token", "phonePwd", "weiboToken"};
    return keys;
}

bool WyConfig::isSecretKey(std::string_view key)
{
    return std::ranges::find(secretKeys(), key) != secretKeys().end();
}

std::optional<std::string> WyConfig::keyForSetter(std::string_view setterName)
{
    if (!setterName.starts_with("set"))
        return std::nullopt;
    std::string_view rest = setterName.substr(3);
    if (rest.ends_with(':'))
        rest.remove_suffix(1);
    if (rest.empty())
        return std::nullopt;
    std::string key(rest);
    key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return key;
}

Json WyConfig::valueForKey(std::string_view getterName) const
{
    if (isSecretKey(getterName)) {
        std::optional<std::string> secret = SecretStore::read(defaults(), std::string(getterName));
        return secret ? Json(*secret) : Json();
    }
    Json value = defaults().objectForKey(std::string(getterName));
    if (!value.is_binary())
        return value;
    std::optional<NSData> data = platform::dataFromJson(value);
    std::optional<Json> unarchived = data ? NSKeyedUnarchiver::unarchiveObjectWithData(*data) : std::nullopt;
    return unarchived ? std::move(*unarchived) : Json();
}

bool WyConfig::setValue(std::string_view setterName, const Json& value)
{
    std::optional<std::string> key = keyForSetter(setterName);
    if (!key) {
        NSLog("WyConfig: %@ is no setter; nothing stored", std::string(setterName));
        return false;
    }
    if (isSecretKey(*key)) {
        if (!value.is_null() && !value.is_string() && !value.is_number()) {
            NSLog("WyConfig: %@ takes a text; nothing stored", *key);
            return false;
        }
        std::optional<std::string> secret;
        if (!value.is_null())
            secret = value.is_string() ? value.get<std::string>() : platform::description(value);
        return SecretStore::write(defaults(), *key, secret);
    }
    if (value.is_array())
        return defaults().setObject(platform::jsonFromData(NSKeyedArchiver::archivedDataWithRootObject(value)), *key);
    return defaults().setObject(value, *key);
}

void WyConfig::rese()
{
    for (const std::string& property : propertyNames()) {
        if (property == "cityId" || property == "token" || property == "cityName")
            continue;
        if (isSecretKey(property))
            SecretStore::write(defaults(), property, std::nullopt);
        else
            defaults().removeObjectForKey(property);
    }
    setCityId(kDefaultCityId);
    setToken("");
    setCityName(kDefaultCityName);
    setIsNeedShare(0);
}

std::optional<std::string> WyConfig::text(std::string_view key) const
{
    Json value = valueForKey(key);
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number() || value.is_boolean())
        return platform::description(value);
    return std::nullopt;
}

std::optional<bool> WyConfig::flag(std::string_view key) const
{
    Json value = valueForKey(key);
    if (value.is_null())
        return std::nullopt;
    return platform::boolValue(value);
}

std::optional<std::int64_t> WyConfig::number(std::string_view key) const
{
    Json value = valueForKey(key);
    if (value.is_null())
        return std::nullopt;
    return platform::integerValue(value);
}

void WyConfig::setText(std::string_view setterName, const std::optional<std::string>& value)
{
    setValue(setterName, value ? Json(*value) : Json());
}

void WyConfig::setFlag(std::string_view setterName, const std::optional<bool>& value)
{
    setValue(setterName, value ? Json(*value) : Json());
}

void WyConfig::setNumber(std::string_view setterName, const std::optional<std::int64_t>& value)
{
    setValue(setterName, value ? Json(*value) : Json());
}
