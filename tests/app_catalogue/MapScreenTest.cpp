// The vendor map on its own: what it shows when it opens, the pins of the demo city, the
// pins' views, and a map left before its answers are in.
#include "platform/foundation/RunLoop.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/MapCalloutView.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/TouchDispatch.h"
#include "src/catalogue/home/MapViewController.h"
#include "src/ui/BackButton.h"
#include "tests/app_catalogue/MapFixture.h"

namespace {

// Each of the two passes sets a city, pushes a fresh map and expects exactly one "product/vendor"
// request carrying that city's id. No loading overlay should appear, the title text should be
// empty and the map should follow the user.
TEST_F(MapTest, OpensBelowAnEmptyTitleBarFollowingTheUserAndAsksForTheChosenCitysVendors)
{
    for (const char* cityId : {"1", "2"}) {
        WyConfig::currentConfig().setCityId(std::string(cityId));
        // Cleared on each pass so the single request counted at the end belongs only to this
        // opening, not to the city of the pass before.
        backend.clearRequests();
        push();
        // Checked before the loop runs, so it covers the moment the vendor request has just been
        // sent.
        EXPECT_TRUE(ProgressHUD::shownHUDs().empty()) << "no loading overlay";
        runUntilIdle();

        EXPECT_EQ(map->topTitleLabel()->text(), "");
        // The back button is a child of the title view, not of the controller's main view.
        EXPECT_EQ(map->backBtn()->superview(), map->topTitleView().get());
        auto& mapView = *map->mapView();
        EXPECT_EQ(mapView.frame(), CGRectMake(0, 64, 375, 603));
        EXPECT_EQ(mapView.superview(), map->view().get());
        EXPECT_TRUE(mapView.showsUserLocation());
        EXPECT_EQ(mapView.userTrackingMode(), MapUserTrackingMode::Follow);
        // The delegate is held weakly: it is locked and cast, then compared with the controller
        // itself.
        EXPECT_EQ(dynamic_cast<MapViewController*>(mapView.delegate().lock().get()), map.get());

        // Every opening asks again.
        const auto requests = backend.requestsTo("product/vendor");
        ASSERT_EQ(requests.size(), 1u) << cityId;
        // The query value is the same text given to setCityId, for example "2" on the second pass.
        EXPECT_EQ(requests[0].query.at("cityId"), cityId);
        // No parameters means the request carries no body; the city travels only in the query.
        EXPECT_FALSE(requests[0].parameters.has_value());
        // Popped without animation so the next pass pushes onto the same stack at once.
        navigation->popViewControllerAnimated(false);
    }
}

// The demo answer is searched entry by entry, in array order. Both counters end at the entry
// count, 12. The pins arrive without the map leaving the user's position and follow span.
TEST_F(MapTest, TheDemoCitysEntriesAreGeocodedInOrderAndPinnedWithoutMovingTheMap)
{
    open();
    // 呼和浩特 lists twelve products at four addresses the gazetteer knows.
    EXPECT_EQ(searchedAddresses(), map->addressArray());
    ASSERT_EQ(map->addressArray().size(), 12u);
    EXPECT_EQ(map->index(), 12);
    EXPECT_EQ(map->poiIndex(), 12);
    const auto shown = pins();
    // There is one pin per entry, so entries that share an address each get their own pin.
    ASSERT_EQ(shown.size(), 12u);
    // The pin title is the vendor and the product name joined by "-"; the subtitle is the address.
    EXPECT_EQ(shown[0].title, "青城百货-竹纤维毛巾");
    EXPECT_EQ(shown[0].subtitle, kXinchengAddress);
    EXPECT_DOUBLE_EQ(shown[0].latitude, 40.8170);
    EXPECT_DOUBLE_EQ(shown[0].longitude, 111.6850);
    // A later index is checked so that the order is seen to hold past the first pin.
    EXPECT_EQ(shown[7].title, "塞上食坊-奶茶粉礼盒");

    // The map keeps following the user, where the device stands, at street level.
    const MapCoordinateRegion region = map->mapView()->region();
    const std::optional<GazetteerPlace> device = Gazetteer::devicePlace();
    // Asserted so that the dereferences below never touch an empty optional.
    ASSERT_TRUE(device.has_value());
    EXPECT_NEAR(region.center.latitude, device->latitude, 1e-6);
    EXPECT_NEAR(region.center.longitude, device->longitude, 1e-6);
    // An unchanged follow span shows the map was not zoomed out to fit the pins.
    EXPECT_EQ(region.span, MapView::kFollowSpan);
    EXPECT_EQ(map->mapView()->userTrackingMode(), MapUserTrackingMode::Follow);
}

TEST_F(MapTest, PinsArePurpleDroppingDraggableCalloutsAndTheMapHandsThemOutAgain)
{
    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.8170, 111.6850});  // at 青城百货
    serve(Json::array({vendor(kXinchengAddress, "竹纤维毛巾", "青城百货")}));
    open();
    // One second lets the drop animation finish before the pin's view is inspected.
    advance(1);  // the pin has dropped in
    MapView& mapView = *map->mapView();
    // at(0) fails on an empty list, and the cast gives null if the first annotation is not a point
    // annotation; the ASSERT stops the test then.
    const auto point = std::dynamic_pointer_cast<MapPointAnnotation>(mapView.annotations().at(0));
    ASSERT_NE(point, nullptr);

    auto* pin = dynamic_cast<MapPinAnnotationView*>(mapView.viewForAnnotation(point.get()));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->reuseIdentifier(), "pointReuseIndentifier");
    EXPECT_EQ(pin->pinColor(), MapPinAnnotationColor::Purple);
    EXPECT_TRUE(pin->animatesDrop());
    EXPECT_TRUE(pin->isDraggable());
    EXPECT_TRUE(pin->canShowCallout());
    // The user's own position keeps the map's mark.
    EXPECT_NE(dynamic_cast<MapUserLocationView*>(mapView.viewForAnnotation(mapView.userLocation().get())), nullptr);

    // The pin's bounds are converted to window coordinates (nullptr) so the tap lands on its
    // centre.
    const CGRect onScreen = pin->convertRect(pin->bounds(), nullptr);
    platform::tapAt(*window, CGPointMake(onScreen.midX(), onScreen.midY()));
    runUntilIdle();
    ASSERT_NE(mapView.calloutView(), nullptr);
    EXPECT_EQ(mapView.calloutView()->titleLabel().text(), "青城百货-竹纤维毛巾");
    EXPECT_EQ(mapView.calloutView()->subtitleLabel().text(), kXinchengAddress);

    // A pin the map took back (it left the shown region) is the one handed out next.
    MapAnnotationView* taken = pin;
    // Moving the centre far from the pin takes it out of the region, and the map gives its view
    // back.
    mapView.setCenterCoordinate({45.0, 120.0});
    EXPECT_EQ(mapView.viewForAnnotation(point.get()), nullptr);
    // Calling the controller's delegate method directly returns that same view object, reused by
    // its identifier.
    EXPECT_EQ(map->viewForAnnotation(mapView, point).get(), taken);
}

// In the first pass the map is left while its vendor request is still pending. In the second it is
// left while the first of two address searches runs. Either way the controller must be freed and
// no pin added.
TEST_F(MapTest, AMapLeftWhileItsRequestOrASearchIsUnderWayPlacesNothingAndIsReleased)
{
    for (bool searching : {false, true}) {
        serve(Json::array());
        push();
        if (searching) {
            // The loop runs first so the empty vendor answer is in before the arrays are set by
            // hand.
            runUntilIdle();
            map->setAddressArray({kXinchengAddress, kHuiminAddress});
            map->setNameArray({"竹纤维毛巾", "保鲜盒四件套"});
            map->setVendorArray({"青城百货", "草原日用"});
            map->setFrame();
            // Two addresses start only one search: searches run one at a time.
            ASSERT_EQ(searchedAddresses().size(), 1u);
        }
        std::weak_ptr<MapViewController> leaving = map;
        // The map view is kept in a local so it can still be inspected after the controller is
        // gone.
        auto mapView = map->mapView();
        navigation->popViewControllerAnimated(false);
        // The fixture's own strong reference is dropped; without this the weak pointer could never
        // expire.
        map.reset();
        runUntilIdle();
        EXPECT_TRUE(leaving.expired()) << searching;
        // The count does not grow after leaving, so no further search starts once the controller
        // is gone.
        EXPECT_EQ(searchedAddresses().size(), searching ? 1u : 0u);
        // Only the user's own location, when it has one, may remain on the map.
        EXPECT_EQ(mapView->annotations().size(), mapView->userLocation()->location() ? 1u : 0u);
        OutsideApps::reset();
    }
}

}  // namespace
