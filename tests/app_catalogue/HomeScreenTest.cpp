// What the home screen shows and opens: the title bar with its two buttons, the three
// table sections, the category strip's states, the product page for a row or a product
// poster (with the phone-credit flag), the web page of a web poster, the city choice and
// the map.
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "src/catalogue/alliance/NoteViewController.h"
#include "src/catalogue/home/CityButton.h"
#include "src/catalogue/home/LocationButton.h"
#include "src/ui/BackButton.h"
#include "src/ui/CityChoiceOpening.h"
#include "src/ui/DefaultCell.h"
#include "tests/app_catalogue/HomeFixture.h"

namespace {

class HomeScreenTest : public HomeTest {
protected:
    // Yields nullptr when the top screen is something else, so ASSERT_NE(productPage(), nullptr)
    // also checks that a product page was pushed.
    ProductPageOpening* productPage() { return dynamic_cast<ProductPageOpening*>(topScreen()); }

    void tapRow(long section, long row)
    {
        // Calls the table delegate directly instead of touching the screen, then runs the loop so
        // that any push completes.
        home->didSelectRowAtIndexPath(&table(), NSIndexPath::indexPathForRow(row, section));
        runUntilIdle();
    }

    // Whether the button's background for `state` is the bundle image of that name (none
    // while the bundle lacks it).
    static bool showsBackground(const UIButton& button, UIControlState state, const std::string& name)
    {
        return button.backgroundImageForState(state) == UIImage::imageNamed(name);
    }
};

// The city name is set before opening, so the first appearance already shows it.
TEST_F(HomeScreenTest, TitleBarShowsMoraviTheCityAndTheLocateButton)
{
    WyConfig::currentConfig().setCityName("包头");
    openLoaded();
    EXPECT_EQ(home->topTitleLabel()->text(), "Moravi");
    EXPECT_TRUE(home->backBtn()->isHidden());

    auto city = home->cityButton();
    EXPECT_EQ(city->superview(), home->topTitleView().get());
    // 78 by 44 points, starting 15 points in and 20 below the top edge.
    EXPECT_EQ(city->frame(), CGRectMake(15, 20, 78, 44));
    EXPECT_EQ(city->titleForState(UIControlStateNormal), "包头");
    EXPECT_EQ(city->titleColorForState(UIControlStateNormal), UIColor::whiteColor());

    auto locate = home->locationButton();
    EXPECT_EQ(locate->superview(), home->topTitleView().get());
    // Right-aligned with the same 15-point margin: 375 − 48 − 15 = 312.
    EXPECT_EQ(locate->frame(), CGRectMake(375 - 48 - 15, 20, 48, 44));
    EXPECT_EQ(locate->titleForState(UIControlStateNormal), "定位");

    // Every appearance shows the configured city.
    WyConfig::currentConfig().setCityName("鄂尔多斯");
    // Pushing and popping another screen makes home appear again without reopening it. The title
    // must follow the name set in between.
    navigation->pushViewController(UIViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    runUntilIdle();
    EXPECT_EQ(city->titleForState(UIControlStateNormal), "鄂尔多斯");
}

TEST_F(HomeScreenTest, TitleBarButtonsPlaceTheirImagesAndTitles)
{
    const CGRect content = CGRectMake(0, 0, 78, 44);
    // The arrow is 12 by 6.5 at the left edge, centred vertically: (44 − 6.5) / 2 = 18.75. The
    // title starts at 17, leaving a 5-point gap, and takes the remaining 78 − 17 = 61.
    EXPECT_EQ(CityButton::create()->imageRectForContentRect(content), CGRectMake(0, (44 - 6.5) / 2, 12, 6.5));
    EXPECT_EQ(CityButton::create()->titleRectForContentRect(content), CGRectMake(17, 0, 61, 44));
    const CGRect locate = CGRectMake(0, 0, 48, 44);
    // The image sits at the right: 48 − 14 = 34, centred at (44 − 14) / 2 = 15. The 29-point title
    // leaves a 5-point gap before it.
    EXPECT_EQ(LocationButton::create()->imageRectForContentRect(locate), CGRectMake(34, 15, 14, 14));
    EXPECT_EQ(LocationButton::create()->titleRectForContentRect(locate), CGRectMake(0, 0, 29, 44));
}

TEST_F(HomeScreenTest, TableHoldsTheBannerTheStripAndTheProductRows)
{
    openLoaded();
    // The table starts just below the 65-point title bar and fills the rest of a 667-point-high
    // screen.
    EXPECT_EQ(table().frame(), CGRectMake(0, 65, 375, 667 - 65));
    ASSERT_EQ(table().numberOfSections(), 3);
    EXPECT_EQ(table().numberOfRowsInSection(0), 1);
    EXPECT_EQ(table().numberOfRowsInSection(1), 1);
    const CGFloat stripHeight = 93 + 20;
    EXPECT_EQ(table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 150);
    EXPECT_EQ(table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).size.height, stripHeight);
    EXPECT_EQ(table().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2)).size.height, 124);

    // cellForRowAtIndexPath yields cells only after layout, for rows on screen.
    window->layoutIfNeeded();
    auto bannerCell = table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_NE(bannerCell, nullptr);
    EXPECT_EQ(bannerCell->reuseIdentifier(), "bannerView");
    EXPECT_EQ(home->bannerView()->superview(), bannerCell->contentView().get());
    auto stripCell = table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
    ASSERT_NE(stripCell, nullptr);
    EXPECT_EQ(home->productTypeView()->superview(), stripCell->contentView().get());
    auto row =
        std::dynamic_pointer_cast<DefaultCell>(table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->reuseIdentifier(), "product");
    EXPECT_EQ(row->firstLabel()->text(), "洁美-竹纤维毛巾");
}

TEST_F(HomeScreenTest, CategoryStripMarksTheChosenButton)
{
    openLoaded();
    auto strip = home->productTypeView();
    EXPECT_EQ(strip->frame(), CGRectMake(0, 0, 375, 113));
    // Three buttons of 125 points fill the 375-point width. The button with tag 0 is the chosen
    // one at start, matching type 1.
    const char* titles[] = {"日用百货", "休闲美食", "电子通信"};
    for (long tag = 0; tag < 3; ++tag) {
        UIButton& button = categoryButton(tag);
        EXPECT_EQ(button.tag(), tag);
        EXPECT_EQ(button.frame(), CGRectMake(tag * 125.0, 0, 125, 103));
        EXPECT_EQ(button.titleForState(UIControlStateNormal), titles[tag]);
        EXPECT_EQ(button.isSelected(), tag == 0);
    }
    EXPECT_TRUE(showsBackground(categoryButton(0), UIControlStateNormal, "productSelect_1"));
    // The highlighted background of the chosen button is not a named image, so it is only checked
    // for being set.
    EXPECT_NE(categoryButton(0).backgroundImageForState(UIControlStateHighlighted), nullptr);  // plain white

    // The tap swaps the roles. The old button's normal background becomes "profuctType_normal" and
    // its highlighted one "productSelect_1". The new one shows "productSelect_3", the name
    // numbered tag + 1, and a red title while selected.
    tapCategory(2);
    EXPECT_FALSE(categoryButton(0).isSelected());
    EXPECT_TRUE(showsBackground(categoryButton(0), UIControlStateNormal, "profuctType_normal"));
    EXPECT_TRUE(showsBackground(categoryButton(0), UIControlStateHighlighted, "productSelect_1"));
    EXPECT_TRUE(categoryButton(2).isSelected());
    EXPECT_TRUE(showsBackground(categoryButton(2), UIControlStateNormal, "productSelect_3"));
    EXPECT_TRUE(showsBackground(categoryButton(2), UIControlStateHighlighted, "profuctType_normal"));
    EXPECT_EQ(categoryButton(2).titleColorForState(UIControlStateSelected), UIColor::redColor());
    runUntilIdle();
}

TEST_F(HomeScreenTest, ARowOpensItsProductAndThePhoneCreditCategoryMarksIt)
{
    openLoaded();
    // A row opens with its own record. Its banner field is empty because it was not opened from a
    // poster.
    tapRow(2, 1);
    ASSERT_NE(productPage(), nullptr);
    EXPECT_EQ(productPage()->infoDic(), home->productList()[1]);
    EXPECT_FALSE(productPage()->check());
    EXPECT_EQ(productPage()->banner(), "");
    EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);

    // The category with tag 2 is the phone-credit one. Its rows open with check() set, and the
    // first of them is product 11.
    tapCategory(2);
    runUntilIdle();
    EXPECT_TRUE(home->isPhoneCredit());
    tapRow(2, 0);
    ASSERT_NE(productPage(), nullptr);
    EXPECT_TRUE(productPage()->check());
    EXPECT_EQ(productPage()->infoDic().value("id", 0), 11);
    navigation->popViewControllerAnimated(false);

    // Switching back clears the flag, so rows open unchecked again.
    tapCategory(0);
    runUntilIdle();
    EXPECT_FALSE(home->isPhoneCredit());
    tapRow(2, 0);
    ASSERT_NE(productPage(), nullptr);
    EXPECT_FALSE(productPage()->check());
}

TEST_F(HomeScreenTest, ARowTappedAfterTheListWasEmptiedOpensNothing)
{
    openLoaded();
    // Row 3 of section 2 no longer exists in the emptied list, so the tap must open nothing. Rows
    // of sections 0 and 1 are not products either.
    tapCategory(1);  // the list is empty until the answer arrives
    home->didSelectRowAtIndexPath(&table(), NSIndexPath::indexPathForRow(3, 2));
    EXPECT_EQ(topScreen(), home.get());
    tapRow(0, 0);
    tapRow(1, 0);
    EXPECT_EQ(topScreen(), home.get());
}

TEST_F(HomeScreenTest, PostersOpenTheirProductOrWebPageOrNothing)
{
    openLoaded();
    const Json product = {{"id", 8}, {"name", "奶茶粉礼盒"}};
    // A poster with a null type and a product object opens that product. banner becomes "1" and
    // bannerId the poster's id as text.
    home->BannerClick({{"id", 2}, {"type", nullptr}, {"product", product}});
    runUntilIdle();
    ASSERT_NE(productPage(), nullptr);
    EXPECT_EQ(productPage()->infoDic(), product);
    EXPECT_EQ(productPage()->banner(), "1");
    EXPECT_EQ(productPage()->bannerId(), "2");
    EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);

    // A poster of type 1 opens its URL page, which receives the whole poster record.
    const Json web = {{"id", 3}, {"type", 1}, {"url", backend.baseURL() + "/pages/alliance.html"}};
    home->BannerClick(web);
    runUntilIdle();
    auto* page = dynamic_cast<NoteViewController*>(topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->infoDic(), web);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);
    runUntilIdle();

    // These open nothing: an unknown type, no type, no product, a product that is not an object, a
    // type given as text, a null poster, and an array.
    const Json nothing[] = {
        {{"id", 4}, {"type", 2}},
        {{"id", 5}},
        {{"id", 6}, {"type", nullptr}},  // a product poster without its product
        {{"id", 7}, {"type", nullptr}, {"product", "8"}},
        {{"id", 9}, {"type", "web"}},
        Json(nullptr),
        Json::array({1}),
    };
    for (const Json& poster : nothing) {
        home->BannerClick(poster);
        runUntilIdle();
        EXPECT_EQ(topScreen(), home.get()) << poster.dump();
    }
}

TEST_F(HomeScreenTest, ATapOnTheBannerReachesTheScreen)
{
    openLoaded();
    // The banner's scroll view holds one button per poster. The first is poster 1, whose product
    // has id 1.
    auto* first = dynamic_cast<UIButton*>(home->bannerView()->scrollView()->subviews().at(0).get());
    ASSERT_NE(first, nullptr);
    first->sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntilIdle();
    ASSERT_NE(productPage(), nullptr);
    EXPECT_EQ(productPage()->bannerId(), "1");
    EXPECT_EQ(productPage()->infoDic().value("id", 0), 1);
}

TEST_F(HomeScreenTest, TheCityButtonOpensTheCityChoiceWithTheServersCities)
{
    openLoaded();
    home->cityButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntilIdle();
    auto* choice = dynamic_cast<CityChoiceOpening*>(topScreen());
    ASSERT_NE(choice, nullptr);
    // The choice screen receives the same city array the home screen loaded, 3 cities.
    EXPECT_EQ(choice->cityArray(), home->cityList());
    EXPECT_EQ(choice->cityArray().size(), 3u);
    EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);

    // The locate button pushes a screen of its own, also with the tab bar hidden.
    home->locationButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntilIdle();
    EXPECT_NE(topScreen(), home.get());
    EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
}

TEST_F(HomeScreenTest, AScreenWhoseClassIsMissingIsNotOpened)
{
    openLoaded();
    // Only names that standIns reports are taken out of the registry. Each check below runs only
    // for a name that is then absent, and a request for that screen must leave home on top.
    for (const char* name : {"MapViewController", "ProductInfoViewController"}) {
        if (!standIns.isStandIn(name))
            continue;  // the class is in this build
        ControllerRegistry::shared().remove(name);
    }
    if (!ControllerRegistry::shared().contains("MapViewController")) {
        home->jumoToMapVC();
        EXPECT_EQ(topScreen(), home.get());
    }
    if (!ControllerRegistry::shared().contains("ProductInfoViewController")) {
        tapRow(2, 0);
        EXPECT_EQ(topScreen(), home.get());
    }
}

}  // namespace
