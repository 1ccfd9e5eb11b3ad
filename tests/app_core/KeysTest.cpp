#include "src/core/Keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What is stored under these keys outlives a version of the application: a key renamed
// by mistake would lose the launch count, the device identifier and the Weibo token, and
// show the first-launch guide again.
TEST(KeysTest, StoredKeysKeepTheNamesEarlierVersionsWrote)
{
    struct Case {
        const char* key;
        const char* stored;
    };
    const Case cases[] = {
        {DefaultsKey::LaunchTimes, "LaunchTimes"},
        {DefaultsKey::uduuid, "uduuid"},
        {DefaultsKey::weiboToken, "weiboToken"},
        {DefaultsKey::BundleVersion, "BundleVersion"},
        {DefaultsKey::isUpdate, "isUpdate"},
        {DefaultsKey::t_req_cache, "t_req_cache"},
        {DefaultsKey::cstamp, "cstamp"},
        {DefaultsKey::clientstamp, "clientstamp"},
        {ConfigKey::token, "token"},
        {ConfigKey::isLogin, "isLogin"},
        {ConfigKey::cityId, "cityId"},
        {ConfigKey::jSESSIONID, "jSESSIONID"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.key), c.stored);
}

}  // namespace
