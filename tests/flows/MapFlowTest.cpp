// The vendor map as a person reaches it on the second launch, against the demo back-end:
// from the home screen's "定位" and from a product page's map button, the map of 呼和浩特
// shows one pin per vendor entry whose address the map service knows.
#include "platform/foundation/NSUserDefaults.h"
#include "platform/host/ScreenReader.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/MapCalloutView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "src/catalogue/home/MapViewController.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "src/core/Keys.h"
#include "tests/flows/StartupFixture.h"

#include <algorithm>
#include <set>

namespace {

// The title bar's locate button of the home screen and map button of the product page.
constexpr CGPoint kMapButton{375 - 15 - 24, 42};

class MapFlowTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        ASSERT_TRUE(launch());  // the first launch shows the guide
        // A device that answered the survey before, so that a product page opens plainly.
        auto& defaults = NSUserDefaults::standardUserDefaults();
        defaults.setObject(std::string("demo-imei-0001"), DefaultsKey::uduuid);
        defaults.synchronize();
        ASSERT_TRUE(launch());
        closePromotion();
    }

    UINavigationController& homeNavigation()
    {
        return dynamic_cast<UINavigationController&>(*delegate->customTBC()->viewControllers().at(0));
    }
    MapViewController* shownMap() { return dynamic_cast<MapViewController*>(homeNavigation().topViewController()); }

    // The server's vendor entries of the city whose address the map service can place.
    std::vector<std::string> placeableAddresses(const std::string& cityId)
    {
        const demo::ApiAnswer answer = backend.demo().handle({"product/vendor", {{"cityId", cityId}}, {}, ""});
        std::vector<std::string> addresses;
        for (const Json& entry : answer.body.value_or(Json::array())) {
            const std::string address = entry.value("fetchAddress", "");
            if (Gazetteer::geocode(address))
                addresses.push_back(address);
        }
        return addresses;
    }

    static std::vector<std::string> pinnedAddresses(const MapViewController& map)
    {
        std::vector<std::string> addresses;
        for (const auto& annotation : map.mapView()->annotations())
            if (auto point = std::dynamic_pointer_cast<MapPointAnnotation>(annotation))
                addresses.push_back(point->subtitle());
        return addresses;
    }

    void tapText(const std::string& text)
    {
        const auto seen = platform::viewsShowing(text);
        ASSERT_FALSE(seen.empty()) << text;
        tap(CGPointMake(seen[0].rect.midX(), seen[0].rect.midY()));
    }
};

TEST_F(MapFlowTest, TheMapOfHohhotFromHomeAndFromAProductPageHasOnePinPerPlaceableVendorEntry)
{
    const std::vector<std::string> expected = placeableAddresses("1");
    ASSERT_FALSE(expected.empty());

    tap(kMapButton);
    MapViewController* map = shownMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->hidesBottomBarWhenPushed());
    EXPECT_EQ(pinnedAddresses(*map), expected);

    tapText("返回");
    ASSERT_NE(dynamic_cast<MoraviViewController*>(homeNavigation().topViewController()), nullptr);

    // The first product of the list, then its page's map button.
    auto* home = dynamic_cast<MoraviViewController*>(homeNavigation().topViewController());
    auto table = home->tableView();
    const CGRect row = table->convertRect(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2)), nullptr);
    tap(CGPointMake(row.midX(), row.midY()));
    ASSERT_EQ(platform::readScreen().screen, "ProductInfoViewController");
    tap(kMapButton);
    map = shownMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(pinnedAddresses(*map), expected);
    EXPECT_EQ(homeNavigation().viewControllers().size(), 3u);
}

// Where the simulated device stands on a first visit, a person sees vendors' pins around
// their own mark, not an empty grid.
TEST_F(MapFlowTest, TheFirstVisitShowsPinsInTheVisibleRegion)
{
    tap(kMapButton);
    MapViewController* map = shownMap();
    ASSERT_NE(map, nullptr);
    MapView& mapView = *map->mapView();
    EXPECT_TRUE(mapView.isUserLocationVisible());
    std::vector<std::string> seen;
    for (const auto& annotation : mapView.annotations()) {
        auto pin = std::dynamic_pointer_cast<MapPointAnnotation>(annotation);
        if (!pin)
            continue;
        const CGPoint at = mapView.convertCoordinateToPointToView(pin->coordinate(), &mapView);
        if (mapView.bounds().contains(at) && mapView.viewForAnnotation(pin.get()))
            seen.push_back(pin->title());
    }
    EXPECT_FALSE(seen.empty());
}

// The map did not move under a finger: the vendors off the first view could never be seen.
// A person drags the bare map until such a vendor's pin comes into view, and taps it.
TEST_F(MapFlowTest, DraggingTheMapBringsAVendorOffTheFirstViewIntoReach)
{
    tap(kMapButton);
    MapViewController* map = shownMap();
    ASSERT_NE(map, nullptr);
    MapView& mapView = *map->mapView();
    const CGRect onScreen = mapView.convertRect(mapView.bounds(), nullptr);
    std::shared_ptr<MapPointAnnotation> away;
    for (const auto& annotation : mapView.annotations())
        if (auto pin = std::dynamic_pointer_cast<MapPointAnnotation>(annotation);
            pin && !mapView.viewForAnnotation(pin.get()))
            away = pin;
    ASSERT_NE(away, nullptr) << "a vendor lies off the first view";
    const MapAnnotation* mark = mapView.userLocation().get();
    const CGPoint markBefore = mapView.convertCoordinateToPointToView(mark->coordinate(), nullptr);

    // Strokes of at most 150 points each way, from the bare map around its middle.
    CGPoint moved{};
    for (int stroke = 0; stroke < 40 && !mapView.viewForAnnotation(away.get()); ++stroke) {
        const CGPoint target = mapView.convertCoordinateToPointToView(away->coordinate(), nullptr);
        const CGPoint step{std::clamp(onScreen.midX() - target.x, -150.0, 150.0),
            std::clamp(onScreen.midY() + 60 - target.y, -150.0, 150.0)};
        CGPoint from{onScreen.midX() - step.x / 2, onScreen.midY() - step.y / 2};
        for (CGFloat nudge = 0; window().hitTest(from) != &mapView && nudge < 200; nudge += 25)
            from = CGPointMake(onScreen.minX() + 20 + nudge, onScreen.maxY() - 20 - nudge);
        ASSERT_EQ(window().hitTest(from), &mapView);
        platform::dragFrom(window(), from, {from.x + step.x, from.y + step.y});
        loop().runUntilIdle();
        moved = {moved.x + step.x, moved.y + step.y};
    }
    MapAnnotationView* pin = mapView.viewForAnnotation(away.get());
    ASSERT_NE(pin, nullptr) << "the vendor's pin came into view";
    EXPECT_EQ(mapView.userTrackingMode(), MapUserTrackingMode::None) << "the map no longer follows the user";
    // The user's mark moved with the map, as far as the finger did.
    const CGPoint markAfter = mapView.convertCoordinateToPointToView(mark->coordinate(), nullptr);
    EXPECT_NEAR(markAfter.x - markBefore.x, moved.x, 0.5);
    EXPECT_NEAR(markAfter.y - markBefore.y, moved.y, 0.5);

    advance(1);  // the pin's drop
    const CGRect head = pin->convertRect(pin->bounds(), nullptr);
    ASSERT_TRUE(onScreen.contains(CGPointMake(head.midX(), head.minY() + 8)));
    tap(CGPointMake(head.midX(), head.minY() + 8));
    ASSERT_NE(mapView.calloutView(), nullptr);
    EXPECT_EQ(mapView.calloutView()->titleLabel().text(), away->title());
}

}  // namespace
