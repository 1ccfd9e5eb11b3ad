/*
 * Checks that a screen made by its create macro is already held by a shared pointer when
 * viewDidLoad runs. Setting the title bar in initialize loads the view during creation. ListScreen
 * registers a notification observer and sends a fetch, both capturing it weakly, and appends
 * whatever reaches it to a log the test owns. The fixture points the service at a scripted fake
 * backend. TearDown stops pending fetches, drains the loop and resets the request factory and
 * server setting, so that nothing carries into the next test.
 */
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ServerSetting.h"
#include "src/core/ZrServiceDataCentre.h"
#include "src/ui/BaseViewController.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kListChanged = "ListChangedNotification";

// A list screen as screens are written: the title bar in its initialiser (which loads
// the view), then in viewDidLoad its first request and a notification observer, both
// holding the screen weakly. What reaches the screen goes to `log`.
class ListScreen : public BaseViewController {
    MORAVI_CREATE(ListScreen)
    bool ownedInViewDidLoad = false;

    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        // If viewDidLoad ran before a shared pointer owned the screen, this would be false and
        // weakSelf would never lock.
        ownedInViewDidLoad = !weak_from_this().expired();
        const auto weakSelf = weakSelfAs<ListScreen>();
        NSNotificationCenter::defaultCenter().addObserver(
            weakSelf.lock(), kListChanged, [weakSelf](const NSNotification& notification) {
                if (auto self = weakSelf.lock())
                    self->log_.push_back("heard " + notification.object.dump());
            });
        // The 3 is handed back as the callback's type argument, which is why the log reads "answer
        // 3".
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict("product/list", nullptr, false, this, 3,
            [weakSelf](bool success, const ServiceAnswer& answer, int type, const std::string&) {
                if (auto self = weakSelf.lock())
                    self->log_.push_back("answer " + std::to_string(type) + " " + answer.value().dump());
            });
    }

protected:
    // The log is held by reference, so it must outlive the screen; the fixture member does.
    explicit ListScreen(std::vector<std::string>& log) : log_(log) {}
    void initialize() override
    {
        BaseViewController::initialize();
        setTopViewWithTitle("商品列表");
    }

private:
    std::vector<std::string>& log_;
};

class ScreenCreationTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ServerSetting::setServerAddress(backend.address());
        backend.script("product/list", FakeBackend::Reply::json({{"page", 1}}));
    }
    void TearDown() override
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        loop().runUntilIdle();
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        ServerSetting::reset();
        PlatformTest::TearDown();
    }
    // The object 7 is what the observer prints as "heard 7".
    static void postListChanged() { NSNotificationCenter::defaultCenter().postNotificationName(kListChanged, 7); }

    FakeBackend backend;
    std::vector<std::string> log;
};

TEST_F(ScreenCreationTest, BlocksStartedInViewDidLoadWithWeakCapturesAreAliveAndFire)
{
    auto screen = ListScreen::create(log);
    ASSERT_TRUE(screen->isViewLoaded()) << "the title bar loads the view while the screen is made";
    EXPECT_TRUE(screen->ownedInViewDidLoad);
    EXPECT_EQ(screen->topTitleLabel()->text(), "商品列表");

    runUntilIdle();
    postListChanged();
    // The answer comes first because the loop ran before the notification was posted.
    EXPECT_EQ(log, (std::vector<std::string>{R"(answer 3 {"page":1})", "heard 7"}));
    EXPECT_EQ(backend.requestsTo("product/list").size(), 1u);
}

TEST_F(ScreenCreationTest, AReleasedScreenGetsNeitherItsAnswerNorItsNotifications)
{
    // The request is still sent once, but its answer finds weakSelf expired and the observer finds
    // no screen.
    ListScreen::create(log);  // released at once, its request still running
    runUntilIdle();
    postListChanged();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(backend.requestsTo("product/list").size(), 1u);
}

}  // namespace
