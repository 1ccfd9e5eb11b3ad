// The city choice: its rows, what choosing a row stores and tells the home screen, the
// located city matched against the server's list (whatever its length), a location or a
// geocoding that fails, bad city lists, and the index of initials.
#include "platform/uikit/ProgressHUD.h"
#include "tests/app_catalogue/CityScreenFixture.h"

namespace {

using CityViewControllerTest = CityScreenTest;

TEST_F(CityViewControllerTest, ListsTheHeadersTheLocatedCityAndTheServersCities)
{
    open(demoCities());
    EXPECT_EQ(city->topTitleLabel()->text(), "选择城市");
    // The list starts below the 64-point title bar and fills the rest of the 667-point window.
    EXPECT_EQ(table().frame(), CGRectMake(0, 64, 375, 667 - 64));
    // Three fixed rows (two headers and the located row) come first, then one row per server city.
    // So three cities make six rows.
    ASSERT_EQ(table().numberOfRowsInSection(0), 6);

    // The located row shows the geocoded name as it came, with its 市.
    const char* texts[] = {"当前定位城市", "呼和浩特市", "全部城市", "呼和浩特", "包头", "鄂尔多斯"};
    const UIColor headerGrey = UIColor::rgb255(237, 237, 237);
    for (long row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        auto cell = cellAt(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), "cellIdentifier");
        EXPECT_EQ(table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).size.height, 50);
        EXPECT_EQ(cell->firstLabel()->text(), texts[row]);
        EXPECT_EQ(cell->firstLabel()->frame(), CGRectMake(0, 0, 375, 50));
        EXPECT_EQ(cell->firstLabel()->textColor(), UIColor::blackColor());
        EXPECT_EQ(cell->backgroundColor(), (row == 0 || row == 2) ? headerGrey : UIColor::whiteColor());
    }
    // The located row carries no id of its own. A server row carries its record's id, and row 4 is
    // 包头 with id "2".
    EXPECT_EQ(cellAt(1)->cityId(), std::nullopt);
    EXPECT_EQ(cellAt(4)->cityId(), std::optional<std::string>("2"));
    EXPECT_TRUE(cellAt(4)->secondLabel()->isHidden());

    const auto manager = city->locationManager();
    EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyBest);
    EXPECT_EQ(manager->distanceFilter(), 10);
    // The manager has stopped updating even though it was set for best accuracy and a 10-metre
    // filter.
    EXPECT_FALSE(manager->isUpdatingLocation()) << "the first fix stops the updates";
    // city->test() keeps the reverse-geocoded place, and its "City" entry is the located name.
    EXPECT_EQ(Records::textOrEmpty(city->test(), "City"), "呼和浩特市");
}

TEST_F(CityViewControllerTest, ChoosingAServerCityStoresItGoesBackAndReloadsTheHomeList)
{
    open(demoCities());
    // Server city rows start at 3, so row 4 is the second city, 包头.
    tapRow(4);
    EXPECT_EQ(storedCity(), (std::pair<std::string, std::string>{"包头", "2"}));
    // Choosing pops back to the plain root screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // refreshData is posted before refreshCityData.
    EXPECT_EQ(posted, (std::vector<std::string>{"refreshData", "refreshCityData"}));
}

TEST_F(CityViewControllerTest, AServerIdIsStoredAsItsText)
{
    // A numeric id reaches the cell, and then the configuration, as text.
    open(Json::array({{{"id", 12}, {"name", "赤峰"}}}));
    EXPECT_EQ(cellAt(3)->cityId(), std::optional<std::string>("12"));
    tapRow(3);
    EXPECT_EQ(storedCity(), (std::pair<std::string, std::string>{"赤峰", "12"}));
}

TEST_F(CityViewControllerTest, HeadersAndTheLocatedRowWhileWaitingAreNotChoosable)
{
    // Without a fix the located row keeps its waiting text, so tapping it cannot choose anything.
    CLLocationManager::simulatePosition(std::nullopt);
    open(demoCities());
    EXPECT_EQ(textAt(1), "正在获取···");
    for (long row : {0L, 1L, 2L}) {
        tapRow(row);
        expectNothingChosen("row " + std::to_string(row));
    }
}

// The located row stands for the server city of the located name, with or without its
// trailing "市", wherever it stands in a list of any length; no such city: not choosable.
TEST_F(CityViewControllerTest, TheLocatedRowStoresTheMatchingServerCity)
{
    struct Case {
        const char* name;
        CLLocationCoordinate2D position;
        Json cities;
        std::optional<std::pair<std::string, std::string>> stored;
    };
    const Case cases[] = {
        {"the demo's three cities", city_places::baotou, demoCities(), {{"包头", "2"}}},
        {"the first of three", city_places::hohhot, demoCities(), {{"呼和浩特", "1"}}},
        {"a long list whose sixth city is another", city_places::hohhot,
            citiesNamed({"包头", "赤峰", "通辽", "乌海", "鄂尔多斯", "巴彦淖尔", "呼和浩特"}), {{"呼和浩特", "7"}}},
        {"a server name that keeps its 市", city_places::chifeng, citiesNamed({"包头", "赤峰市"}), {{"赤峰市", "2"}}},
        {"a city the server does not list", city_places::chifeng, demoCities(), std::nullopt},
        {"no list at all", city_places::hohhot, Json(), std::nullopt},
        {"a matching record without an id", city_places::hohhot, Json::array({{{"name", "呼和浩特"}}}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's SetUp runs once for the whole loop, so each case resets the posted names
        // and the stored city itself. expectNothingChosen compares against exactly 旧城 and "9".
        posted.clear();
        WyConfig::currentConfig().setCityId(std::string("9"));
        WyConfig::currentConfig().setCityName(std::string("旧城"));
        CLLocationManager::simulatePosition(c.position);
        open(c.cities);
        // If the place were never resolved, tapping the waiting row would pass a no-match case for
        // the wrong reason.
        ASSERT_NE(textAt(1), "正在获取···");
        tapRow(1);
        if (c.stored) {
            EXPECT_EQ(storedCity(), *c.stored);
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            // These are the two refresh notifications that a choice posts.
            EXPECT_EQ(posted.size(), 2u);
        } else {
            expectNothingChosen(c.name);
        }
    }
}

TEST_F(CityViewControllerTest, WithoutAPlaceTheLocatedRowWaitsAndTheRestWorks)
{
    struct Case {
        const char* name;
        void (*arrange)();
    };
    // The lambdas capture nothing, so they convert to the plain function pointer that `arrange`
    // holds.
    const Case cases[] = {
        {"the geocoder fails",
            [] {
                CLGeocoder::simulateFailure(NSError{"kCLErrorDomain", kCLErrorNetwork, "down"});
            }},
        {"the geocoder finds nothing", [] { CLLocationManager::simulatePosition(city_places::openSea); }},
        {"no fix", [] { CLLocationManager::simulatePosition(std::nullopt); }},
        {"location refused", [] { CLLocationManager::simulateAuthorizationStatus(kCLAuthorizationStatusDenied); }},
        {"the user says no when asked",
            [] {
                CLLocationManager::simulateAuthorizationStatus(kCLAuthorizationStatusNotDetermined);
                CLLocationManager::simulatePermissionAnswer(false);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutsideApps::reset();
        posted.clear();
        c.arrange();
        open(demoCities());
        // In every case the located row keeps waiting and no place is kept.
        EXPECT_EQ(textAt(1), "正在获取···");
        EXPECT_TRUE(city->test().is_null());
        tapRow(1);
        expectNothingChosen(c.name);
        // Row 5 is the third demo city, 鄂尔多斯 with id "3". The server rows work without a location.
        tapRow(5);
        EXPECT_EQ(storedCity(), (std::pair<std::string, std::string>{"鄂尔多斯", "3"}));
        // The old city is put back so that the next case's expectNothingChosen can compare against
        // it.
        WyConfig::currentConfig().setCityId(std::string("9"));
        WyConfig::currentConfig().setCityName(std::string("旧城"));
    }
}

TEST_F(CityViewControllerTest, AUserAskedForTheFirstTimeWhoAllowsGetsTheLocatedCity)
{
    CLLocationManager::simulateAuthorizationStatus(kCLAuthorizationStatusNotDetermined);
    CLLocationManager::simulatePermissionAnswer(true);
    open(demoCities());
    EXPECT_EQ(textAt(1), "呼和浩特市");
}

TEST_F(CityViewControllerTest, ABadCityListShowsWhatItCanAndItsBadRowsDoNothing)
{
    struct Case {
        const char* name;
        Json cities;
        // Every entry of a list gets a row even when it is not a usable record. Something that is
        // no list gives none.
        long cityRows;
    };
    const Case cases[] = {
        {"an object for the list", Json{{"id", "1"}, {"name", "包头"}}, 0},
        {"a text for the list", Json("包头"), 0},
        {"entries that are no records", Json::array({1, "包头", nullptr, Json::array()}), 4},
        {"records without a name or an id",
            Json::array({{{"id", "2"}}, {{"name", "包头"}}, {{"id", "2"}, {"name", ""}},
                {{"id", nullptr}, {"name", "包头"}}, {{"id", true}, {"name", "包头"}}, {{"id", "2"}, {"name", 7}}}),
            6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.cities);
        ASSERT_EQ(table().numberOfRowsInSection(0), 3 + c.cityRows);
        for (long row = 3; row < 3 + c.cityRows; ++row) {
            // cellAt only finds rows that are on screen, so each row is scrolled into view and
            // laid out before its cell is read.
            table().scrollToRowAtIndexPath(
                NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::None, false);
            window->layoutIfNeeded();
            EXPECT_NE(cellAt(row), nullptr);
            tapRow(row);
            expectNothingChosen(std::string(c.name) + ", row " + std::to_string(row));
        }
    }
}

// Twenty cities in the server's order; the index holds their initials from A to Z, and a
// letter brings its first city to the top of the list.
TEST_F(CityViewControllerTest, TheIndexHoldsTheInitialsAndALetterShowsItsFirstCity)
{
    open(citiesNamed({"呼和浩特", "包头", "乌海", "赤峰", "通辽", "鄂尔多斯", "呼伦贝尔", "巴彦淖尔", "乌兰察布",
        "兴安盟", "锡林郭勒盟", "阿拉善盟", "北京", "上海", "广州", "深圳", "天津", "重庆", "西安", "太原"}));
    // These are the distinct initials of the twenty names in alphabetical order, not in list
    // order. For example 巴彦淖尔 and 北京 add nothing to the B of 包头.
    EXPECT_EQ(
        table().sectionIndexTitles(), (std::vector<std::string>{"A", "B", "C", "E", "G", "H", "S", "T", "W", "X"}));

    struct Jump {
        const char* letter;
        long row;  // the first city of that letter, 3 rows after the top
    };
    // Each row is 3 plus the city's position. 乌海 is at 2, so W gives row 5; 鄂尔多斯 at 5 gives 8; 包头
    // at 1 gives 4; 赤峰 at 3 gives 6. The order jumps both down and up the list.
    const Jump jumps[] = {{"W", 5}, {"E", 8}, {"B", 4}, {"C", 6}};
    const auto& letters = table().sectionIndexTitles();
    for (const Jump& jump : jumps) {
        SCOPED_TRACE(jump.letter);
        const long index = long(std::find(letters.begin(), letters.end(), jump.letter) - letters.begin());
        table().sectionIndexTouched(index);
        advance(1);  // the scroll's animation
        // After the animation the chosen row's top sits at the top of the visible area.
        EXPECT_EQ(table().contentOffset().y,
            table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(jump.row, 0)).origin.y);
        // Every touched letter also shows a tip with that letter.
        auto tips = ProgressHUD::shownHUDs();
        ASSERT_FALSE(tips.empty());
        EXPECT_EQ(tips.back()->labelText(), jump.letter);
        advance(2);  // the tip goes
        EXPECT_TRUE(ProgressHUD::shownHUDs().empty());
    }
}

TEST_F(CityViewControllerTest, ALetterWithoutACityInASmallListOnlyShowsTheTip)
{
    open(demoCities());
    EXPECT_EQ(city->sectionIndexTitlesForTableView(&table()), (std::vector<std::string>{"B", "E", "H"}));
    // A letter without a city answers -1, whatever index is passed. The list does not move, but
    // the tip still shows the letter.
    EXPECT_EQ(city->sectionForSectionIndexTitle(&table(), "X", 7), -1);
    EXPECT_EQ(table().contentOffset().y, 0);
    ASSERT_FALSE(ProgressHUD::shownHUDs().empty());
    EXPECT_EQ(ProgressHUD::shownHUDs().back()->labelText(), "X");
}

}  // namespace
