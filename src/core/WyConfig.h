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
#include "platform/foundation/Json.h"  // store() builds values in the header
#include "src/core/Keys.h"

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

    // Moves every secret an earlier version kept in the clear in user defaults into the
    // keychain. Start-up calls it, so that no launch leaves one there.
    void moveClearSecretsToKeychain() const;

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
    std::optional<std::string> weiboToken() const { return readText(DefaultsKey::weiboToken); }
    void setWeiboToken(const std::optional<std::string>& value) { store("setWeiboToken:", value); }

    // ---- Typed accessors of the dynamic properties ----
    // One getter and one setter per row of MORAVI_CONFIG_PROPERTIES (src/core/Keys.h):
    // `cityId()` reads the key "cityId", `setCityId(...)` stores through "setCityId:".
    // A getter gives none when nothing is stored (a cleared isLogin reads as not logged
    // in); a text getter reads a stored number as its decimal text.
    using FlagValue = std::optional<bool>;
    using TextValue = std::optional<std::string>;
    using NumberValue = std::optional<std::int64_t>;
#define MORAVI_CONFIG_ACCESSORS(Kind, name, Stem)                                                                      \
    Kind##Value name() const                                                                                           \
    {                                                                                                                  \
        return read##Kind(ConfigKey::name);                                                                            \
    }                                                                                                                  \
    void set##Stem(const Kind##Value& value)                                                                           \
    {                                                                                                                  \
        store("set" #Stem ":", value);                                                                                 \
    }
    MORAVI_CONFIG_PROPERTIES(MORAVI_CONFIG_ACCESSORS)
#undef MORAVI_CONFIG_ACCESSORS

private:
    WyConfig();
    TextValue readText(std::string_view key) const;
    FlagValue readFlag(std::string_view key) const;
    NumberValue readNumber(std::string_view key) const;
    // Stores through the setter's name, as the generic setter does; none removes the key.
    template <class T>
    void store(std::string_view setterName, const std::optional<T>& value)
    {
        setValue(setterName, value ? Json(*value) : Json());
    }

    long isNeedShare_ = 0;
};
