// The model screen of docs/architecture.md: a list screen made the way every screen is
// (two-step creation, title bar in initialize, first request in viewDidLoad through the
// screen's request helper, a pull-down header, a failure tip), and the tests that show
// each part works, on the fixture every screen's test derives from.
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UITableViewCell.h"
#include "src/core/Records.h"
#include "src/core/Utilities.h"
#include "src/ui/BaseViewController.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/UITableView+Category.h"
#include "tests/app_ui/BackendScreenFixture.h"

#include <gtest/gtest.h>

namespace {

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
        tableView()->setFrame(contentFrame());
        UITableViewCategory::setPullHeaderController(*tableView(), weak_from_this(), [this] { load(); });
        load();
    }

private:
    void load()
    {
        // The answer comes only while the screen lives, and only for this request.
        request<CityListViewController>(
            kRequestCityList, {}, nullptr, [](CityListViewController& self, bool success, const ServiceAnswer& answer) {
                self.tableView()->refreshHeader()->endRefreshing();
                // A missing, malformed or empty list counts as none.
                const Json& content = Records::contentList(answer.value());
                if (!success || content.empty()) {
                    self.showHUDText(kFailureTip, 2);
                    return;
                }
                self.cities_ = content;
                self.tableView()->reloadData();
            });
    }

    Json cities_ = Json::array();
};

class ModelScreenTest : public BackendScreenFixture {
protected:
    std::shared_ptr<CityListViewController> shown()
    {
        auto screen = CityListViewController::create();
        show(screen);
        return screen;
    }
};

TEST_F(ModelScreenTest, FirstRequestFromViewDidLoadFillsTheList)
{
    backend.scriptOnce("city/list",
        FakeBackend::Reply::json({{"content", Json::array({{{"name", "呼和浩特"}}, {{"name", "包头"}}})}}));
    auto screen = shown();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(backend.requestsTo("city/list").size(), 1u);
}

TEST_F(ModelScreenTest, PullingDownAsksAgain)
{
    auto screen = shown();
    screen->tableView()->refreshHeader()->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(backend.requestsTo("city/list").size(), 2u);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(ModelScreenTest, AFailedOrMalformedAnswerShowsTheTipAndKeepsTheList)
{
    const BadAnswers replies = badAnswersThenTimeOut({
        {"a text for the content", FakeBackend::Reply::json({{"content", "none"}})},
        {"an empty list", FakeBackend::Reply::json({{"content", Json::array()}})},
    });
    for (const auto& [what, reply] : replies) {
        answerWith("city/list", reply);
        auto screen = CityListViewController::create();
        show(screen, false);
        settle(reply);
        EXPECT_EQ(tips(), std::vector<std::string>{kFailureTip}) << what;
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0) << what;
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
