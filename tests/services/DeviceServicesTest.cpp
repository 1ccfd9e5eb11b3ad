/*
 * Checks the simulated device services, which keep their state in statics shared by every caller.
 * Reachability gives each probe the network status, and a status set for one host can only lower
 * it. After platform::connectServicesToApplication, URLs opened through the shared UIApplication
 * go to the telephone or to an outside app chosen by scheme.
 */
#include "platform/services/ApplicationBridge.h"
#include "platform/services/Reachability.h"
#include "platform/services/Telephone.h"
#include "tests/services/ServicesTest.h"

namespace {

using DeviceServicesTest = ServicesTest;

TEST_F(DeviceServicesTest, ReachabilityFollowsTheSimulatedConnection)
{
    auto probe = Reachability::reachabilityWithHostName("www.baidu.com");
    auto other = Reachability::reachabilityWithHostName("www.apple.com");
    // Before any setter runs, a probe reads Wi-Fi.
    EXPECT_EQ(probe->currentReachabilityStatus(), ReachableViaWiFi) << "Wi-Fi at first";

    Reachability::setNetworkStatus(ReachableViaWWAN);
    // These checks compare with raw numbers, so they depend on ReachableViaWWAN being 1 and
    // NotReachable being 0.
    EXPECT_EQ(probe->currentReachabilityStatus(), 1);
    Reachability::setHostStatus("www.apple.com", NotReachable);
    EXPECT_EQ(other->currentReachabilityStatus(), 0);
    // A status set for one host leaves other hosts on the network status.
    EXPECT_EQ(probe->currentReachabilityStatus(), 1);

    Reachability::setNetworkStatus(NotReachable);
    Reachability::setHostStatus("www.baidu.com", ReachableViaWiFi);
    // The network status caps every host: a host marked Wi-Fi still reads NotReachable while the
    // network is down.
    EXPECT_EQ(probe->currentReachabilityStatus(), NotReachable) << "no host without a connection";
    EXPECT_FALSE(Reachability::reachabilityForInternetConnection()->isReachable());

    OutsideApps::reset();
    // OutsideApps::reset also restores reachability, so the host marked NotReachable reads Wi-Fi
    // again.
    EXPECT_EQ(other->currentReachabilityStatus(), ReachableViaWiFi);
}

TEST_F(DeviceServicesTest, TelephoneUrlsOpenedByTheApplicationAreDialled)
{
    // A tel URL is dialled with or without "//", and a hyphen is allowed. An empty or lettered
    // number is refused and is not recorded.
    platform::connectServicesToApplication();
    auto* application = UIApplication::sharedApplication();
    EXPECT_TRUE(application->openURL("tel://13912345678"));
    EXPECT_TRUE(application->openURL("tel:0471-6901201"));
    EXPECT_FALSE(application->openURL("tel://"));
    EXPECT_FALSE(application->openURL("tel://call-me"));
    // Only accepted numbers are recorded, in dialling order, without the scheme.
    EXPECT_EQ(Telephone::calls(), (std::vector<std::string>{"13912345678", "0471-6901201"}));
}

TEST_F(DeviceServicesTest, OutsideAppsOpenByTheirSchemesOnlyWhenInstalled)
{
    // openURL returns true only while the app for the scheme counts as installed. WeChat starts
    // out installed.
    platform::connectServicesToApplication();
    auto* application = UIApplication::sharedApplication();
    EXPECT_TRUE(application->openURL("weixin://"));
    OutsideApps::setInstalled(OutsideApp::WeChat, false);
    EXPECT_FALSE(application->openURL("weixin://"));
    EXPECT_TRUE(application->openURL("itms-apps://itunes.apple.com/app/id1"));
    EXPECT_TRUE(application->openURL("sms:10086"));
}

}  // namespace
