#pragma once
// The names the parts of the application share: notifications posted through the default
// centre, keys of the standard user defaults and the configuration's properties. Each is
// written once here, so that a poster and its observers, or a writer and its readers,
// cannot drift apart. Stored keys outlive versions of the application: renaming one
// loses what an earlier version wrote.

// Notifications, all posted and observed on the default centre.
namespace NotificationName {
// A Weibo identity is ready for the social log-in (object: the identity record).
inline constexpr const char* thirdPartLogin = "thirdPartLogin";
// A WeChat share finished (object: {"isNeedShare": "1" or "-1"}); posted in this order.
inline constexpr const char* productTicket = "productTicket";
inline constexpr const char* productTicket2 = "productTicket2";
// The ticket lists reload: after a gift was granted or a ticket collected, consumed or
// deleted; after the log-in screen closed.
inline constexpr const char* refreshUsedTicket = "refreshUsedTicket";
inline constexpr const char* refreshUsedTicket1 = "refreshUsedTicket1";
// The password was changed.
inline constexpr const char* changeRes = "changeRes";
// The home list reloads its banners and products, then its products for the new city.
inline constexpr const char* refreshData = "refreshData";
inline constexpr const char* refreshCityData = "refreshCityData";
// The account screen shows the user's name again.
inline constexpr const char* getUserName = "getUserName";
}  // namespace NotificationName

// Keys of the standard user defaults outside the configuration.
namespace DefaultsKey {
// Launches since installation or since the last version change (0: first-launch guide).
inline constexpr const char* LaunchTimes = "LaunchTimes";
// The device identifier, sent as "imei".
inline constexpr const char* uduuid = "uduuid";
// The Weibo access token (a secret: kept in the keychain, see WyConfig).
inline constexpr const char* weiboToken = "weiboToken";
// The version for which the stored state was last reset.
inline constexpr const char* BundleVersion = "BundleVersion";
inline constexpr const char* isUpdate = "isUpdate";
inline constexpr const char* t_req_cache = "t_req_cache";
// Time stamps of the signed query strings (texts holding numbers).
inline constexpr const char* cstamp = "cstamp";
inline constexpr const char* clientstamp = "clientstamp";
}  // namespace DefaultsKey

// The configuration's properties in their declared order, one row each:
// X(kind, name, Stem) with kind Flag, Text or Number; the name is both the getter and
// the user-defaults key, "set" + Stem + ":" the setter (its key: Stem with the first
// letter lowered, which must give the name back; WyConfig checks that at compile time).
#define MORAVI_CONFIG_PROPERTIES(X)                                                                                    \
    X(Flag, hasSendSMS, HasSendSMS)                                                                                    \
    X(Flag, hasLoginPwd, HasLoginPwd)                                                                                  \
    X(Text, pubkey, Pubkey)                                                                                            \
    X(Text, userAreaNum, UserAreaNum)                                                                                  \
    X(Number, userCounty, UserCounty)                                                                                  \
    X(Text, brandBusiNum, BrandBusiNum)                                                                                \
    X(Text, userType, UserType)                                                                                        \
    X(Text, userState, UserState)                                                                                      \
    X(Text, balance, Balance)                                                                                          \
    X(Text, brandJbNumName, BrandJbNumName)                                                                            \
    X(Text, userName, UserName)                                                                                        \
    X(Text, cityBusiNum, CityBusiNum)                                                                                  \
    X(Text, phoneNumber, PhoneNumber)                                                                                  \
    X(Text, phonePwd, PhonePwd)                                                                                        \
    X(Text, jSESSIONID, JSESSIONID)                                                                                    \
    X(Text, curMonthFee, CurMonthFee)                                                                                  \
    X(Text, usedFlow, UsedFlow)                                                                                        \
    X(Text, totalFlow, TotalFlow)                                                                                      \
    X(Text, isUnlimitedBandwidth, IsUnlimitedBandwidth)                                                                \
    X(Text, isPlayAt, IsPlayAt)                                                                                        \
    X(Text, isHalfFlag, IsHalfFlag)                                                                                    \
    X(Text, useFlux, UseFlux)                                                                                          \
    X(Text, is4G, Is4G)                                                                                                \
    X(Text, mailCount, MailCount)                                                                                      \
    X(Text, isUsedZy, IsUsedZy)                                                                                        \
    X(Text, zyTotal, ZyTotal)                                                                                          \
    X(Text, zyUsed, ZyUsed)                                                                                            \
    X(Text, score, Score)                                                                                              \
    X(Text, eCoin, ECoin)                                                                                              \
    X(Text, mpoint, Mpoint)                                                                                            \
    X(Number, resultCode, ResultCode)                                                                                  \
    X(Text, unReadHotPushCount, UnReadHotPushCount)                                                                    \
    X(Flag, isLogin, IsLogin)                                                                                          \
    X(Flag, isAutoLogin, IsAutoLogin)                                                                                  \
    X(Text, twoNetFlux, TwoNetFlux)                                                                                    \
    X(Text, threeNetFlux, ThreeNetFlux)                                                                                \
    X(Text, fourNetFlux, FourNetFlux)                                                                                  \
    X(Text, jxs, Jxs)                                                                                                  \
    X(Text, cjn, Cjn)                                                                                                  \
    X(Text, shareMessed, ShareMessed)                                                                                  \
    X(Text, shareMessedId, ShareMessedId)                                                                              \
    X(Text, shareSuccess, ShareSuccess)                                                                                \
    X(Flag, needDoShareMessod, NeedDoShareMessod)                                                                      \
    X(Flag, isLocked, IsLocked)                                                                                        \
    X(Flag, isLight, IsLight)                                                                                          \
    X(Text, bunderPath, BunderPath)                                                                                    \
    X(Text, cityId, CityId)                                                                                            \
    X(Text, token, Token)                                                                                              \
    X(Text, cityName, CityName)

// The configuration's user-defaults keys (ConfigKey::cityId is "cityId").
namespace ConfigKey {
#define MORAVI_CONFIG_KEY(kind, name, Stem) inline constexpr const char* name = #name;
MORAVI_CONFIG_PROPERTIES(MORAVI_CONFIG_KEY)
#undef MORAVI_CONFIG_KEY
}  // namespace ConfigKey
