/*
 * Checks a map view placed in a window: how coordinates project to pin positions, how pin views
 * are reused, how taps select pins and show callouts, and how pins and the map are dragged,
 * zoomed, made to follow the user and drawn. PinDelegate hands out pins by dequeuing or creating
 * them, and records every request, every view it makes and every callback. The fixture's tipOf and
 * headOf read pin frames to turn annotations into points that tests assert on or tap. Each test
 * adds annotations, drives the map through its API or through the platform's simulated touches,
 * then checks the map's state and the delegate's records. Location tests set a simulated position
 * first and call runUntilIdle before checking, because fixes only arrive once the run loop runs.
 */
#include "platform/services/MapView.h"
#include "platform/graphics/UIImage.h"
#include "platform/services/CLLocationManager.h"
#include "platform/services/MapCalloutView.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/services/ServicesTest.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A screen that shows the map's points as the application does: reused purple pins that
// drop in, can be dragged and show a callout; nothing for the user's own position.
class PinDelegate : public MapViewDelegate {
public:
    // Every request is recorded first. The user-location annotation gets null, so the map shows
    // its own mark. Any other annotation gets a dequeued "pin" view, or a new purple, dropping,
    // draggable pin. A dequeued view is returned as it is, and the reuse test expects the map to
    // point it at the new annotation.
    std::shared_ptr<MapAnnotationView> viewForAnnotation(
        MapView& mapView, const std::shared_ptr<MapAnnotation>& annotation) override
    {
        // Counts every request, including those answered with a reused view. This is how the reuse
        // test tells three requests apart from one view made.
        asked.push_back(annotation.get());
        if (annotation == mapView.userLocation())
            return nullptr;
        auto view = mapView.dequeueReusableAnnotationViewWithIdentifier("pin");
        if (!view) {
            auto pin = MapPinAnnotationView::create(annotation, "pin");
            pin->setPinColor(MapPinAnnotationColor::Purple);
            pin->setAnimatesDrop(true);
            pin->setDraggable(true);
            // The flag is read only when a pin is created, so a pin taken from the reuse queue
            // keeps the value it was made with.
            pin->setCanShowCallout(callouts);
            made.push_back(pin.get());
            view = pin;
        }
        return view;
    }
    void didSelectAnnotationView(MapView&, MapAnnotationView& view) override
    {
        events.push_back("select " + view.annotation()->title());
    }
    void didDeselectAnnotationView(MapView&, MapAnnotationView& view) override
    {
        events.push_back("deselect " + view.annotation()->title());
    }
    void didEndDraggingAnnotationView(MapView&, MapAnnotationView& view) override
    {
        events.push_back("dropped " + view.annotation()->title());
    }
    void regionDidChangeAnimated(MapView&, bool) override { ++regionChanges; }
    void didUpdateUserLocation(MapView&, const MapUserLocation& location) override
    {
        userFixes.push_back(location.coordinate());
    }

    // Set to false before adding annotations to get pins that never show a callout.
    bool callouts = true;
    // Raw pointers are kept only to count requests and compare identity, never dereferenced.
    std::vector<const MapAnnotation*> asked;
    std::vector<const MapAnnotationView*> made;
    // Select, deselect and drop callbacks in the order they arrive, each tagged with the
    // annotation's title.
    std::vector<std::string> events;
    std::vector<CLLocationCoordinate2D> userFixes;
    int regionChanges = 0;
};

// Builds a point annotation; the subtitle is left empty unless given.
std::shared_ptr<MapPointAnnotation> point(
    double latitude, double longitude, const std::string& title, const std::string& subtitle = {})
{
    auto annotation = MapPointAnnotation::create();
    annotation->setCoordinate({latitude, longitude});
    annotation->setTitle(title);
    annotation->setSubtitle(subtitle);
    return annotation;
}

// The un-premultiplied colour of a pixel.
std::vector<int> rgbAt(const UIImage& image, int x, int y)
{
    cairo_surface_t* s = image.surface();
    cairo_surface_flush(s);
    // Uses the surface's stride rather than width times four, because cairo may pad rows.
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // Reads one native-endian 32-bit word, which holds alpha in the top byte under cairo's ARGB32
    // layout.
    std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    int a = argb >> 24;
    // Cairo stores premultiplied channels, so each one is scaled back by alpha. For example,
    // stored red 71 at alpha 128 gives 71*255/128 = 141. A fully transparent pixel gives 0 instead
    // of dividing by zero.
    auto channel = [&](int shift) { return a ? int(((argb >> shift) & 0xFF) * 255 / a) : 0; };
    return {channel(16), channel(8), channel(0)};
}

}  // namespace

// A 320x480 map over one degree each way around (40, 110), in a window, as the screen
// shows it: 320 points per degree of longitude, 480 per degree of latitude.
class MapViewTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // 544 high so that the map, below a 64-point strip at the top, fits exactly: 64 + 480. Map
        // and window coordinates therefore differ only by 64 in y.
        window = UIWindow::create(CGRectMake(0, 0, 320, 544));
        window->makeKeyAndVisible();
        map = MapView::create(CGRectMake(0, 64, 320, 480));
        map->setDelegate(delegate);
        // Set after the delegate, so this region change can reach regionChanges. The first test
        // counts on it.
        map->setRegion({{40, 110}, {1, 1}});
        window->addSubview(map);
    }
    void TearDown() override
    {
        map.reset();
        window.reset();
        ServicesTest::TearDown();
    }
    // Where the pin's needle tip is, in the map's coordinates.
    CGPoint tipOf(const MapAnnotation& annotation) const
    {
        // The tip is the bottom centre of the pin's frame. Only pass annotations that have a view:
        // off-screen ones get null here, which is then dereferenced.
        auto* view = map->viewForAnnotation(&annotation);
        CGRect frame = view->frame();
        return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height};
    }
    // A point on the pin's head, in the window's coordinates.
    CGPoint headOf(const MapAnnotation& annotation) const
    {
        CGRect frame = map->viewForAnnotation(&annotation)->frame();
        // 8 points below the frame's top lands on the pin's head. It is converted to window
        // coordinates because the touch helpers tap the window.
        return map->convertPointToView({frame.origin.x + frame.size.width / 2, frame.origin.y + 8}, nullptr);
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<MapView> map;
    std::shared_ptr<PinDelegate> delegate = std::make_shared<PinDelegate>();
};

TEST_F(MapViewTest, PinsMarkTheirCoordinatesAndOnlyVisibleOnesHaveViews)
{
    auto centre = point(40, 110, "centre");
    auto northEast = point(40.25, 110.25, "north-east");
    auto farAway = point(45, 120, "far away");
    map->addAnnotations({centre, northEast, farAway});

    ASSERT_EQ(map->annotations().size(), 3u);
    // The centre coordinate lands at the map's middle, (160, 240).
    EXPECT_EQ(tipOf(*centre), CGPointMake(160, 240));
    // A quarter degree north-east is 0.25*320 = 80 points right and 0.25*480 = 120 points up:
    // (240, 120).
    EXPECT_EQ(tipOf(*northEast), CGPointMake(240, 120));
    // (45, 120) lies outside the region's 39.5–40.5 latitude and 109.5–110.5 longitude, so it gets
    // no view.
    EXPECT_EQ(map->viewForAnnotation(farAway.get()), nullptr);
    // Only the two visible annotations caused a pin to be made.
    EXPECT_EQ(delegate->made.size(), 2u);
    auto* pin = dynamic_cast<MapPinAnnotationView*>(map->viewForAnnotation(centre.get()));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->pinColor(), MapPinAnnotationColor::Purple);
    EXPECT_EQ(pin->superview(), map.get());
    EXPECT_EQ(pin->annotation(), centre);

    // Moving the map projects everything again.
    map->setCenterCoordinate({40.25, 110.25});
    EXPECT_EQ(tipOf(*northEast), CGPointMake(160, 240));
    // Centred a quarter degree north-east, the old centre lies 80 points left of the middle and
    // 120 below: (80, 360).
    EXPECT_EQ(tipOf(*centre), CGPointMake(80, 360));
    // At least two: the SetUp region and this recentring.
    EXPECT_GE(delegate->regionChanges, 2);
}

TEST_F(MapViewTest, ViewsThatLeaveTheRegionOrTheMapAreReusedByIdentifier)
{
    auto here = point(40, 110, "here");
    auto there = point(45, 120, "there");
    map->addAnnotations({here, there});
    // The off-screen annotation was not even asked about, so only one view exists.
    ASSERT_EQ(delegate->made.size(), 1u);
    const MapAnnotationView* first = map->viewForAnnotation(here.get());

    map->setCenterCoordinate({45, 120});  // "here" leaves, "there" comes in on its view
    EXPECT_EQ(map->viewForAnnotation(here.get()), nullptr);
    // The view that left with "here" is dequeued for "there" instead of a new one being made.
    EXPECT_EQ(map->viewForAnnotation(there.get()), first);
    EXPECT_EQ(first->annotation(), there);
    EXPECT_EQ(delegate->made.size(), 1u);

    map->removeAnnotations({there});
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_TRUE(map->annotations().size() == 1 && map->annotations()[0] == here);
    // (45.1, 120.1) is inside the region around (45, 120), so the delegate is asked again and
    // dequeues the view freed by the removal.
    map->addAnnotation(point(45.1, 120.1, "again"));
    EXPECT_EQ(delegate->made.size(), 1u);
    // Three requests: "here" when added, "there" when it came into view, and "again".
    EXPECT_EQ(delegate->asked.size(), 3u);
}

TEST_F(MapViewTest, ATapOnAPinSelectsItAndShowsItsCallout)
{
    auto vendor = point(40, 110, "城南店-电影票", "呼和浩特市新城区中山东路1号");
    auto other = point(40.25, 110.25, "城北店-洗车券", "呼和浩特市回民区");
    map->addAnnotations({vendor, other});

    platform::tapAt(*window, headOf(*vendor));
    ASSERT_EQ(map->selectedAnnotations(), std::vector<std::shared_ptr<MapAnnotation>>{vendor});
    // Both the map's selection list and the view's own flag change.
    EXPECT_TRUE(map->viewForAnnotation(vendor.get())->isSelected());
    MapCalloutView* callout = map->calloutView();
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->titleLabel().text(), "城南店-电影票");
    EXPECT_EQ(callout->subtitleLabel().text(), "呼和浩特市新城区中山东路1号");
    EXPECT_TRUE(callout->titleLabel().isVisibleOnScreen());
    EXPECT_TRUE(callout->subtitleLabel().isVisibleOnScreen());
    // Above the pin, its tip at the pin's top.
    CGRect pinFrame = map->viewForAnnotation(vendor.get())->frame();
    EXPECT_DOUBLE_EQ(callout->frame().origin.y + callout->frame().size.height, pinFrame.origin.y);
    // The pin stands at the map's middle, so the callout centred over it is at x = 160.
    EXPECT_DOUBLE_EQ(callout->center().x, 160);

    // Tapping another pin deselects the first before selecting the new one, as the event list
    // below shows.
    platform::tapAt(*window, headOf(*other));  // one selection at a time
    EXPECT_EQ(map->calloutView()->titleLabel().text(), "城北店-洗车券");
    // (20, 460) in map coordinates is near the bottom-left, away from both pins.
    platform::tapAt(*window, map->convertPointToView({20, 460}, nullptr));  // the bare map
    EXPECT_EQ(map->calloutView(), nullptr);
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_EQ(delegate->events,
        (std::vector<std::string>{
            "select 城南店-电影票", "deselect 城南店-电影票", "select 城北店-洗车券", "deselect 城北店-洗车券"}));
}

TEST_F(MapViewTest, APinWithoutCalloutOrAnAnnotationWithoutTitleShowsNoCallout)
{
    delegate->callouts = false;
    auto quiet = point(40, 110, "quiet");
    map->addAnnotation(quiet);
    platform::tapAt(*window, headOf(*quiet));
    // Selection still happens without a callout.
    EXPECT_EQ(map->selectedAnnotations().size(), 1u);
    EXPECT_EQ(map->calloutView(), nullptr);

    delegate->callouts = true;
    map->removeAnnotation(quiet);
    auto untitled = point(40.1, 110, "");
    map->addAnnotation(untitled);
    // Even a programmatic selection shows no callout for an empty title.
    map->selectAnnotation(untitled);
    EXPECT_EQ(map->calloutView(), nullptr);
}

TEST_F(MapViewTest, ADraggedPinMovesItsAnnotation)
{
    auto vendor = point(40, 110, "vendor");
    map->addAnnotation(vendor);
    CGPoint from = headOf(*vendor);
    // Window and map coordinates differ only by an offset, so the pin moves 80 points right and
    // 120 down.
    platform::dragFrom(*window, from, {from.x + 80, from.y + 120});
    // 120/480 = 0.25 degree south and 80/320 = 0.25 degree east of (40, 110).
    EXPECT_NEAR(vendor->coordinate().latitude, 39.75, 1e-9);
    EXPECT_NEAR(vendor->coordinate().longitude, 110.25, 1e-9);
    EXPECT_EQ(tipOf(*vendor), CGPointMake(240, 360));
    // Dragging a pin reports only the drop, with no select or deselect.
    EXPECT_EQ(delegate->events, std::vector<std::string>{"dropped vendor"});
}

// A drag over the bare map did nothing: a vendor off the first view could never be seen.
TEST_F(MapViewTest, ADragOnTheBareMapPansItWithThePinsAndATrembleStillTaps)
{
    auto centre = point(40, 110, "centre");
    // (40.75 - 40) * 480 = 360, so its tip would be at y = -120, off the map.
    auto north = point(40.75, 110.25, "north");  // 360 points above the map's middle
    map->addAnnotations({centre, north});
    ASSERT_EQ(map->viewForAnnotation(north.get()), nullptr);

    // Down 300 and left 50 from the bare map (the finger's place moves with it).
    const CGPoint from = map->convertPointToView({20, 100}, nullptr);
    platform::dragFrom(*window, from, {from.x - 50, from.y + 300});
    // The content follows the finger. Dragging down 300 moves the centre 300/480 = 0.625 degree
    // north, and dragging left 50 moves it 50/320 = 0.15625 degree east.
    EXPECT_NEAR(map->centerCoordinate().latitude, 40 + 300.0 / 480, 1e-9);
    EXPECT_NEAR(map->centerCoordinate().longitude, 110 + 50.0 / 320, 1e-9);
    EXPECT_EQ(map->viewForAnnotation(centre.get()), nullptr) << "300 points down, it left the view";
    ASSERT_NE(map->viewForAnnotation(north.get()), nullptr) << "it came into view";
    // From the new centre (40.625, 110.15625): x = 160 + 0.09375*320 = 190, y = 240 - 0.125*480 =
    // 180.
    EXPECT_EQ(tipOf(*north), CGPointMake(190, 180));
    EXPECT_TRUE(map->selectedAnnotations().empty());

    // A selected pin stays selected through a drag; a tap that trembles a little
    // deselects as a tap.
    map->selectAnnotation(north);
    const CGPoint bare = map->convertPointToView({300, 20}, nullptr);
    platform::dragFrom(*window, bare, {bare.x - 100, bare.y});
    // A 100-point pan left moves the pin from x 190 to 90 without touching the selection.
    EXPECT_EQ(tipOf(*north), CGPointMake(90, 180));
    EXPECT_EQ(map->selectedAnnotations().size(), 1u);
    // A 3-point move counts as a tap on the bare map: the map does not pan, and the selection is
    // cleared.
    platform::dragFrom(*window, bare, {bare.x + 3, bare.y + 3});
    EXPECT_EQ(tipOf(*north), CGPointMake(90, 180));
    EXPECT_TRUE(map->selectedAnnotations().empty());
}

TEST_F(MapViewTest, APanStopsFollowingTheUserAndTheWheelsZoomKeepsItsAnchor)
{
    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.8426, 111.7492});
    map->setShowsUserLocation(true);
    map->setUserTrackingMode(MapUserTrackingMode::Follow, true);
    // The first fix is delivered only when the run loop runs.
    runUntilIdle();
    ASSERT_EQ(map->userTrackingMode(), MapUserTrackingMode::Follow);
    const CGPoint from = map->convertPointToView({160, 300}, nullptr);
    // Dragging the map up 120 points is a user pan, which is expected to drop the map out of
    // follow mode.
    platform::dragFrom(*window, from, {from.x, from.y - 120});
    EXPECT_EQ(map->userTrackingMode(), MapUserTrackingMode::None);
    // The next fix leaves the map where the finger put it.
    const CLLocationCoordinate2D panned = map->centerCoordinate();
    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.85, 111.76});
    runUntilIdle();
    EXPECT_EQ(map->centerCoordinate(), panned);

    // Zooming out twice as wide about a point keeps the place under it.
    const CGPoint anchor{80, 400};
    // The anchor is in the map's own coordinates, since the map is passed as the view for both
    // conversions.
    const CLLocationCoordinate2D held = map->convertPointToCoordinateFromView(anchor, map.get());
    const MapCoordinateSpan span = map->region().span;
    map->zoomAbout(anchor, 2);
    EXPECT_NEAR(map->region().span.latitudeDelta, 2 * span.latitudeDelta, 1e-12);
    const CGPoint after = map->convertCoordinateToPointToView(held, map.get());
    EXPECT_NEAR(after.x, anchor.x, 1e-6);
    EXPECT_NEAR(after.y, anchor.y, 1e-6);
    // A zero, negative, NaN or infinite factor must leave the region exactly as it was.
    for (double nonsense : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        const MapCoordinateRegion before = map->region();
        map->zoomAbout(anchor, nonsense);
        EXPECT_EQ(map->region(), before) << nonsense;
    }
}

TEST_F(MapViewTest, FollowingTheUserCentresOnEachFixAndShowsTheBlueDot)
{
    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.8426, 111.7492});
    map->setShowsUserLocation(true);
    map->setUserTrackingMode(MapUserTrackingMode::Follow, true);
    // No fix has arrived yet, so the user-location annotation has not joined the map.
    EXPECT_TRUE(map->annotations().empty());  // nothing known yet
    runUntilIdle();

    ASSERT_EQ(delegate->userFixes.size(), 1u);
    EXPECT_EQ(map->centerCoordinate(), (CLLocationCoordinate2D{40.8426, 111.7492}));
    // On the first fix, following sets the map's fixed follow span as well as the centre.
    EXPECT_EQ(map->region().span, MapView::kFollowSpan);
    EXPECT_TRUE(map->isUserLocationVisible());
    ASSERT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->annotations()[0], map->userLocation());
    // The delegate answered nothing for it: the map's own mark shows.
    EXPECT_NE(dynamic_cast<MapUserLocationView*>(map->viewForAnnotation(map->userLocation().get())), nullptr);

    CLLocationManager::simulatePosition(CLLocationCoordinate2D{40.85, 111.76});
    runUntilIdle();
    // Each later fix recentres the map while it is following.
    EXPECT_EQ(map->centerCoordinate(), (CLLocationCoordinate2D{40.85, 111.76}));
    EXPECT_EQ(delegate->userFixes.size(), 2u);

    // Pins added later leave the map where it is.
    map->addAnnotation(point(40.851, 111.761, "vendor"));
    // Adding an annotation neither recentres the map nor ends follow mode.
    EXPECT_EQ(map->centerCoordinate(), (CLLocationCoordinate2D{40.85, 111.76}));
    EXPECT_EQ(map->userTrackingMode(), MapUserTrackingMode::Follow);
}

TEST_F(MapViewTest, WithoutPermissionThereIsNoUserPositionAndTheMapStays)
{
    CLLocationManager::simulateAuthorizationStatus(kCLAuthorizationStatusDenied);
    map->setShowsUserLocation(true);
    map->setUserTrackingMode(MapUserTrackingMode::Follow);
    runUntilIdle();
    EXPECT_TRUE(delegate->userFixes.empty());
    EXPECT_TRUE(map->annotations().empty());
    // The map stays at the centre set in SetUp.
    EXPECT_EQ(map->centerCoordinate(), (CLLocationCoordinate2D{40, 110}));
}

TEST_F(MapViewTest, NonsenseRegionsAreRefused)
{
    const MapCoordinateRegion before = map->region();
    // A NaN centre and a zero or negative span are refused outright.
    map->setRegion({{NAN, 110}, {1, 1}});
    map->setRegion({{40, 110}, {0, -1}});
    EXPECT_EQ(map->region(), before);
    map->setRegion({{120, 500}, {400, 400}});
    // Values out of range are clamped instead: latitude to 90, longitude to 180, the latitude span
    // to 180 and the longitude span to 360.
    EXPECT_EQ(map->region(), (MapCoordinateRegion{{90, 180}, {180, 360}}));
}

TEST_F(MapViewTest, TheMapDrawsAPlainGroundAndTheColouredPins)
{
    map->addAnnotation(point(40, 110, "purple"));
    // The image's origin is the map's top-left, so map coordinates index it directly.
    auto image = renderView(*map, 1);
    ASSERT_NE(image, nullptr);
    // A corner pixel away from any pin shows the ground colour.
    EXPECT_EQ(rgbAt(*image, 3, 3), (std::vector<int>{242, 239, 233}));
    // 26 points above the tip at (160, 240) is on the pin's head.
    auto head = rgbAt(*image, 160, 240 - 26);
    EXPECT_EQ(head, (std::vector<int>{142, 68, 173}));
}
