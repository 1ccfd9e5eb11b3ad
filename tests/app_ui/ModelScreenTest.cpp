// The model screen of docs/architecture.md: a list screen made the way every screen is
// (two-step creation, title bar in initialize, first request in viewDidLoad, weak
// captures, a pull-down header, a failure tip), and the tests that show each part works.
#include "platform/foundation/ServerSetting.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"
#include "src/core/Records.h"
#include "src/core/RequestCatalogue.h"
#include "src/core/Utilities.h"
#include "src/core/ZrServiceDataCentre.h"
#include "src/ui/BaseViewController.h"
#include "src/ui/UITableView+Category.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCityListCode = 1;
constexpr const char* kFailureTip = "加载失败";

// The open cities, one row each; pulling down loads them again.
class CityListViewController : public BaseViewController {
    MORAVI_CREATE(CityListViewController)

public:
    const Json& cities() const { return cities_; }

    long numberOfSectionsInTableView(UITableView*) override { return 1; }
    long numberOfRowsInSection(UITableView*, long) override { return long(cities_.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override
    {
        auto cell = UITableViewCell::create(UITableViewCellStyle::Default, "city");
        cell->textLabel()->setText(Records::textOrEmpty(cities_[std::size_t(indexPath.row)], "name"));
        return cell;
    }

protected:
    CityListViewController() = default;

    void initialize() override
    {
        BaseViewController::initialize();
        setTopViewWithTitle("城市");
    }

    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        tableView()->setFrame(CGRectMake(0, 64, 375, 603));
        UITableViewCategory::setPullHeaderController(*tableView(), weak_from_this(), [this] { load(); });
        load();
    }

private:
    void load()
    {
        auto weak = weak_from_this();
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict(RequestCatalogue::find(kCityListCode)->path,
            nullptr, false, this, kCityListCode,
            [weak](bool success, const ServiceAnswer& answer, int code, const std::string&) {
                auto self = std::static_pointer_cast<CityListViewController>(weak.lock());
                if (!self || code != kCityListCode)
                    return;
                self->tableView()->refreshHeader()->endRefreshing();
                const Json& content = answer.objectForKey("content");
                if (!success || !Utilities::isValidArray(content)) {
                    self->showHUDText(kFailureTip, 2);
                    return;
                }
                self->cities_ = content;
                self->tableView()->reloadData();
            });
    }

    Json cities_ = Json::array();
};

class ModelScreenTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ServerSetting::setServerAddress(backend.address());
        window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    }
    void TearDown() override
    {
        ZrServiceDataCentre::sharedInstance()->kvFetchRequestStop();
        loop().runUntilIdle();
        // A new client: the old one's kept-alive connections close, so the back-end stops at once.
        ZrServiceDataCentre::sharedInstance()->setCreateHttpRequest(nullptr);
        window.reset();
        ServerSetting::reset();
        PlatformTest::TearDown();
    }

    std::shared_ptr<CityListViewController> show()
    {
        auto screen = CityListViewController::create();
        window->setRootViewController(UINavigationController::create(screen));
        window->makeKeyAndVisible();
        runUntilIdle();
        return screen;
    }

    static bool tipShows(const std::string& text)
    {
        for (ProgressHUD* hud : ProgressHUD::shownHUDs())
            if (hud->labelText() == text)
                return true;
        return false;
    }

    FakeBackend backend;
    std::shared_ptr<UIWindow> window;
};

TEST_F(ModelScreenTest, FirstRequestFromViewDidLoadFillsTheList)
{
    backend.scriptOnce("city/list",
        FakeBackend::Reply::json({{"content", Json::array({{{"name", "呼和浩特"}}, {{"name", "包头"}}})}}));
    auto screen = show();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(backend.requestsTo("city/list").size(), 1u);
}

TEST_F(ModelScreenTest, PullingDownAsksAgain)
{
    auto screen = show();
    screen->tableView()->refreshHeader()->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(backend.requestsTo("city/list").size(), 2u);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(ModelScreenTest, AFailedOrMalformedAnswerShowsTheTipAndKeepsTheList)
{
    const FakeBackend::Reply replies[] = {FakeBackend::Reply::withStatus(500), FakeBackend::Reply::malformedJson(),
        FakeBackend::Reply::jsonNull(), FakeBackend::Reply::json({{"content", "none"}})};
    for (const auto& reply : replies) {
        backend.scriptOnce("city/list", reply);
        auto screen = show();
        EXPECT_TRUE(tipShows(kFailureTip)) << reply.body;
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0) << reply.body;
        advance(3);  // the tip hides
    }
}

TEST_F(ModelScreenTest, AnAnswerForAScreenThatIsGoneDoesNothing)
{
    backend.scriptOnce("city/list", FakeBackend::Reply::json({{"content", Json::array({{{"name", "包头"}}})}}));
    std::weak_ptr<CityListViewController> weak;
    {
        auto screen = CityListViewController::create();
        weak = screen;
        screen->view();  // loads: viewDidLoad sends the request
    }
    EXPECT_TRUE(weak.expired());
    runUntilIdle();
    EXPECT_EQ(backend.requestsTo("city/list").size(), 1u);
}

}  // namespace
