// Choosing the city as a person does on the second launch: the city button opens the
// list, a tap on 包头 brings the home list of 包头, and the located row brings back
// 呼和浩特, where the device stands.
#include "platform/host/ScreenReader.h"
#include "platform/uikit/UINavigationController.h"
#include "src/catalogue/home/CityButton.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "src/core/WyConfig.h"
#include "tests/flows/StartupFixture.h"

#include <set>

namespace {

class CityFlowTest : public StartupFixture {
protected:
    // Looks the home list up again on each call: the first tab's top screen, or null while that
    // tab holds no navigation controller or another screen lies on top, such as the city list.
    MoraviViewController* home()
    {
        auto shell = delegate->customTBC();
        auto* navigation = dynamic_cast<UINavigationController*>(shell->viewControllers().at(0).get());
        return navigation ? dynamic_cast<MoraviViewController*>(navigation->topViewController()) : nullptr;
    }
    void tapView(UIView& view)
    {
        window().layoutIfNeeded();
        const CGRect frame = window().convertRectFromView(view.bounds(), &view);
        tap(CGPointMake(frame.midX(), frame.midY()));
    }
    // Taps the middle of the first view showing `text`; a failed ASSERT here returns from this
    // helper only, and the test goes on.
    void tapText(const std::string& text)
    {
        window().layoutIfNeeded();
        auto seen = platform::viewsShowing(text);
        ASSERT_FALSE(seen.empty()) << text;
        tap(CGPointMake(seen[0].rect.midX(), seen[0].rect.midY()));
    }
    // A set of each listed product's "cityIds" ("" where missing), so the six products of 呼和浩特
    // reduce to {"1"}.
    std::set<std::string> listedCities()
    {
        std::set<std::string> cities;
        for (const Json& product : home()->productList())
            cities.insert(product.value("cityIds", ""));
        return cities;
    }
    // Unset name or id reads as "", so a missing city fails the comparisons below instead of
    // throwing.
    static std::pair<std::string, std::string> storedCity()
    {
        auto& config = WyConfig::currentConfig();
        return {config.cityName().value_or(""), config.cityId().value_or("")};
    }
};

TEST_F(CityFlowTest, ChoosingBaotouReloadsTheHomeListAndTheLocatedCityBringsBackHohhot)
{
    ASSERT_TRUE(launch());  // the first launch shows the guide
    ASSERT_TRUE(launch());
    closePromotion();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(listedCities(), (std::set<std::string>{"1"}));

    tapView(*home()->cityButton());
    EXPECT_EQ(platform::readScreen().screen, "CityViewController");
    for (const char* text : {"选择城市", "当前定位城市", "呼和浩特市", "全部城市", "呼和浩特", "包头", "鄂尔多斯"})
        EXPECT_FALSE(platform::viewsShowing(text).empty()) << text;

    // Cleared so the request checks below count only what choosing 包头 sends: one product list
    // request, for page 1.
    backend.clearRequests();
    tapText("包头");
    ASSERT_NE(home(), nullptr) << "back on the home screen";
    EXPECT_EQ(storedCity(), (std::pair<std::string, std::string>{"包头", "2"}));
    EXPECT_EQ(home()->cityButton()->titleForState(UIControlStateNormal), "包头");
    EXPECT_EQ(listedCities(), (std::set<std::string>{"2"}));
    // A new city starts the paging again from its first page.
    EXPECT_EQ(home()->page(), 1);
    const auto posters = backend.lastRequestTo("poster/listWithProduct");
    ASSERT_TRUE(posters.has_value());
    EXPECT_EQ(posters->query.at("search_LIKE_cityIds"), "2");
    const auto products = backend.requestsTo("product/list");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].query.at("search_LIKE_cityIds"), "2");
    EXPECT_EQ(products[0].query.at("page"), "1");

    tapView(*home()->cityButton());
    // The located row shows 呼和浩特市, yet the stored name and the button's title below drop the 市.
    tapText("呼和浩特市");
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(storedCity(), (std::pair<std::string, std::string>{"呼和浩特", "1"}));
    EXPECT_EQ(home()->cityButton()->titleForState(UIControlStateNormal), "呼和浩特");
    EXPECT_EQ(home()->productList().size(), 6u);
    EXPECT_EQ(listedCities(), (std::set<std::string>{"1"}));
}

}  // namespace
