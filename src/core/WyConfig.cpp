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

// A setter's stem with its first letter lowered gives the property's name back, so that
// every setter of the table stores under its getter's key.
constexpr bool stemNamesKey(std::string_view stem, std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return !stem.empty() && stem.size() == name.size() && lower(stem[0]) == name[0] && stem.substr(1) == name.substr(1);
}
#define MORAVI_CHECK_SETTER(Kind, name, Stem)                                                                          \
    static_assert(stemNamesKey(#Stem, #name), "set" #Stem ": stores under another key than " #name);
MORAVI_CONFIG_PROPERTIES(MORAVI_CHECK_SETTER)
#undef MORAVI_CHECK_SETTER

// The fallback registered for each kind of property.
Json FlagFallback()
{
    return false;
}
Json TextFallback()
{
    return "";
}
Json NumberFallback()
{
    return "";
}

// The fallbacks registered under "d…" keys: NO for the flags except isLight, texts for a
// few, the empty text for the rest. The accessors read the plain names, so these values
// never reach a caller; they are kept because other code may look at them.
Json registeredDefaults()
{
    Json values = Json::object();
#define MORAVI_REGISTER_FALLBACK(Kind, name, Stem)                                                                     \
    values[WyConfig::registeredDefaultKey(ConfigKey::name)] = Kind##Fallback();
    MORAVI_CONFIG_PROPERTIES(MORAVI_REGISTER_FALLBACK)
#undef MORAVI_REGISTER_FALLBACK
    values[WyConfig::registeredDefaultKey(ConfigKey::isLight)] = true;
    values[WyConfig::registeredDefaultKey(ConfigKey::jSESSIONID)] = "1";
    values[WyConfig::registeredDefaultKey(ConfigKey::cityId)] = kDefaultCityId;
    values[WyConfig::registeredDefaultKey(ConfigKey::cityName)] = kDefaultCityName;
    return values;
}

}  // namespace

WyConfig& WyConfig::currentConfig()
{
    static WyConfig config;
    return config;
}

namespace {
void moveClearSecrets(NSUserDefaults& defaults)
{
    for (const std::string& key : WyConfig::secretKeys())
        SecretStore::migrate(defaults, key);
}
}  // namespace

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
        moveClearSecrets(defaults);
    }
    return defaults;
}

void WyConfig::moveClearSecretsToKeychain() const
{
    moveClearSecrets(defaults());
}

const std::vector<std::string>& WyConfig::propertyNames()
{
#define MORAVI_CONFIG_NAME(Kind, name, Stem) ConfigKey::name,
    static const std::vector<std::string> names{MORAVI_CONFIG_PROPERTIES(MORAVI_CONFIG_NAME)};
#undef MORAVI_CONFIG_NAME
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
    static const std::vector<std::string> keys{ConfigKey::token, ConfigKey::phonePwd, DefaultsKey::weiboToken};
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
        if (property == ConfigKey::cityId || property == ConfigKey::token || property == ConfigKey::cityName)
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

WyConfig::TextValue WyConfig::readText(std::string_view key) const
{
    return platform::textValue(valueForKey(key), platform::BooleanText::AsNumber);
}

WyConfig::FlagValue WyConfig::readFlag(std::string_view key) const
{
    Json value = valueForKey(key);
    if (value.is_null())
        return std::nullopt;
    return platform::boolValue(value);
}

WyConfig::NumberValue WyConfig::readNumber(std::string_view key) const
{
    Json value = valueForKey(key);
    if (value.is_null())
        return std::nullopt;
    return platform::integerValue(value);
}
