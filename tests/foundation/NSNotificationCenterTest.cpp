/*
 * Exercises the process-wide default notification center. Observers register under a name with an
 * owner, an optional sender filter and a callback. postNotificationName calls the matching
 * callbacks at once, in registration order. An observation ends when it is removed by name or
 * wholesale, when its owner is destroyed, or, for a block observation, when the returned token is
 * released. The fixture clears every observer before each test because the center is shared
 * between tests.
 */
#include "platform/foundation/NSNotificationCenter.h"
#include "tests/support/PlatformTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Derives from enable_shared_from_this so that its destructor can pass weak_from_this to
// removeObserver.
struct Screen : std::enable_shared_from_this<Screen> {
    std::vector<std::string>* log = nullptr;
    std::string name;
    // weak_from_this is used because no shared_ptr to the screen can be formed while it is being
    // destroyed.
    ~Screen() { NSNotificationCenter::defaultCenter().removeObserver(weak_from_this()); }
};

class NSNotificationCenterTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The default center outlives each test, so observations left by an earlier test would
        // otherwise fire here.
        center().removeAllObservers();
    }
    NSNotificationCenter& center() { return NSNotificationCenter::defaultCenter(); }
    std::shared_ptr<Screen> screen(const std::string& name)
    {
        auto s = std::make_shared<Screen>();
        s->log = &log;
        s->name = name;
        return s;
    }
    void observe(const std::shared_ptr<Screen>& s, const std::string& notification, const void* sender = nullptr)
    {
        // The callback captures a raw pointer rather than the shared_ptr, so the registration does
        // not keep the screen alive.
        Screen* raw = s.get();
        center().addObserver(
            s, notification,
            [raw, notification](const NSNotification& n) {
                // An entry joins the owner's name, the notification name and the dump of the
                // posted object, e.g. "tab:refreshData:{\"isNeedShare\":\"1\"}"; a post without an
                // object logs null.
                raw->log->push_back(raw->name + ":" + notification + ":" + n.object.dump());
            },
            sender);
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(NSNotificationCenterTest, PostReachesObserversOfThatNameSynchronouslyInRegistrationOrder)
{
    auto home = screen("home");
    auto tab = screen("tab");
    // tab registers before home and is logged first, so delivery follows registration order;
    // home's refreshCityData observation does not fire.
    observe(tab, "refreshData");
    observe(home, "refreshData");
    observe(home, "refreshCityData");

    center().postNotificationName("refreshData", Json{{"isNeedShare", "1"}});
    EXPECT_EQ(log,
        (std::vector<std::string>{
            "tab:refreshData:{\"isNeedShare\":\"1\"}", "home:refreshData:{\"isNeedShare\":\"1\"}"}));
}

TEST_F(NSNotificationCenterTest, NotificationCarriesObjectAndUserInfoWithNullKeptApartFromMissing)
{
    auto s = std::make_shared<int>();
    NSNotification received;
    center().addObserver(s, "keyboard", [&](const NSNotification& n) { received = n; });
    // The object and userInfo are separate arguments: the object stays JSON null while userInfo
    // carries the height.
    center().postNotificationName("keyboard", nullptr, Json{{"height", 216}});
    EXPECT_EQ(received.name, "keyboard");
    EXPECT_TRUE(received.object.is_null());
    EXPECT_EQ(received.userInfo["height"], 216);
}

TEST_F(NSNotificationCenterTest, RemovingOneNameOrAllStopsDelivery)
{
    auto page = screen("page");
    observe(page, "productTicket");
    observe(page, "productTicket2");
    // Only the productTicket observation ends; the productTicket2 one on the same owner stays,
    // hence the single log entry.
    center().removeObserver(page, "productTicket");
    center().postNotificationName("productTicket");
    center().postNotificationName("productTicket2");
    EXPECT_EQ(log, (std::vector<std::string>{"page:productTicket2:null"}));

    // Without a name, every observation of the owner ends, as observationCount confirms.
    center().removeObserver(page);
    center().postNotificationName("productTicket2");
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(center().observationCount(page), 0u);
}

TEST_F(NSNotificationCenterTest, DestroyedObserverIsNeverCalled)
{
    int calls = 0;
    auto s = std::make_shared<int>();
    center().addObserver(s, "changeRes", [&](const NSNotification&) { ++calls; });
    // The owner's destruction alone stops delivery, with no removeObserver call.
    s.reset();  // gone without removing itself
    center().postNotificationName("changeRes");
    EXPECT_EQ(calls, 0);
}

TEST_F(NSNotificationCenterTest, ObserverOfOneSenderIgnoresPostsFromOthers)
{
    auto s = screen("field");
    int a = 0, b = 0;
    observe(s, "textChanged", &a);
    // The sender filter compares addresses: &b differs from the registered &a, so only the second
    // post is logged.
    center().postNotificationName("textChanged", "from b", nullptr, &b);
    center().postNotificationName("textChanged", "from a", nullptr, &a);
    EXPECT_EQ(log, (std::vector<std::string>{"field:textChanged:\"from a\""}));
}

TEST_F(NSNotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledLater)
{
    auto first = std::make_shared<int>();
    auto second = std::make_shared<int>();
    std::vector<std::string> calls;
    center().addObserver(first, "n", [&](const NSNotification&) {
        calls.push_back("first");
        // The removal takes effect within the same post: second was registered when the post
        // began, yet it is not called.
        center().removeObserver(second);
    });
    center().addObserver(second, "n", [&](const NSNotification&) { calls.push_back("second"); });
    center().postNotificationName("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(NSNotificationCenterTest, BlockObservationLastsAsLongAsItsToken)
{
    int calls = 0;
    auto token = center().addObserverForName("getUserName", [&](const NSNotification&) { ++calls; });
    center().postNotificationName("getUserName");
    // Releasing the token ends the observation, so only the first post is counted.
    token.reset();
    center().postNotificationName("getUserName");
    EXPECT_EQ(calls, 1);
}
