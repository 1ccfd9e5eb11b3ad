#pragma once
// The map view: a plain map (light ground, a faint grid of meridians and parallels) over a
// region, the annotations placed on it through their views, a callout for the selected
// one, and the user's own position when asked to show it.
//
// Coordinates are projected around the region's centre, equirectangularly at the
// region's span: the span's latitude extent fills the view's height and its longitude
// extent the view's width. With showsUserLocation the view follows the simulated
// device's position (CLLocationManager) while location use is allowed; tracking mode
// Follow keeps the map centred on it. A finger dragged over the bare map pans it: the
// place under the finger stays under it, the pins move along, and following stops.
#include "platform/foundation/NSError.h"
#include "platform/services/MapAnnotation.h"
#include "platform/services/MapAnnotationView.h"
#include "platform/uikit/UIView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MapView;
class MapCalloutView;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view for an annotation; none: the map view's own (a red pin with a callout, or
    // the blue dot for the user's position).
    virtual std::shared_ptr<MapAnnotationView> viewForAnnotation(
        MapView& mapView, const std::shared_ptr<MapAnnotation>& annotation)
    {
        return nullptr;
    }
    virtual void didSelectAnnotationView(MapView& mapView, MapAnnotationView& view) {}
    virtual void didDeselectAnnotationView(MapView& mapView, MapAnnotationView& view) {}
    virtual void regionDidChangeAnimated(MapView& mapView, bool animated) {}
    virtual void didUpdateUserLocation(MapView& mapView, const MapUserLocation& userLocation) {}
    virtual void didFailToLocateUserWithError(MapView& mapView, const NSError& error) {}
    // A draggable view was dropped; its annotation has the new coordinate.
    virtual void didEndDraggingAnnotationView(MapView& mapView, MapAnnotationView& view) {}
};

enum class MapUserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

class MapView : public UIView {
    MORAVI_CREATE(MapView)
    ~MapView() override;

    std::weak_ptr<MapViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- The region ----
    MapCoordinateRegion region() const { return region_; }
    void setRegion(MapCoordinateRegion region, bool animated = false);
    CLLocationCoordinate2D centerCoordinate() const { return region_.center; }
    void setCenterCoordinate(CLLocationCoordinate2D center, bool animated = false);
    // The span a followed user position is shown at (street level).
    static constexpr MapCoordinateSpan kFollowSpan{0.02, 0.02};

    // Between coordinates and points of `view` (nullptr: the window's).
    CGPoint convertCoordinateToPointToView(CLLocationCoordinate2D coordinate, const UIView* view) const;
    CLLocationCoordinate2D convertPointToCoordinateFromView(CGPoint point, const UIView* view) const;

    // ---- The user's position ----
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    MapUserTrackingMode userTrackingMode() const { return trackingMode_; }
    void setUserTrackingMode(MapUserTrackingMode mode, bool animated = false);
    const std::shared_ptr<MapUserLocation>& userLocation() const { return userLocation_; }
    // Whether the user's position is known and inside the shown region.
    bool isUserLocationVisible() const;

    // ---- Annotations ----
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    // In the order added; the user's position among them while it is known and shown.
    std::vector<std::shared_ptr<MapAnnotation>> annotations() const;

    // A view the map view took back (an annotation left the map or the visible region)
    // under this identifier, or none.
    std::shared_ptr<MapAnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);
    // The view showing the annotation now, or none (not added, or outside the region).
    MapAnnotationView* viewForAnnotation(const MapAnnotation* annotation) const;

    // ---- Selection (one annotation at a time) ----
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated = false);
    std::vector<std::shared_ptr<MapAnnotation>> selectedAnnotations() const;
    // The callout of the selected annotation while one shows, or none.
    MapCalloutView* calloutView() const { return callout_.get(); }

    // Zooms by `factor` (above 1: out, the span grows) about `anchor`, a point of the
    // view whose place stays where it is (a desktop's wheel over the map).
    void zoomAbout(CGPoint anchor, double factor);

    // ---- UIView ----
    void setFrame(CGRect frame) override;
    void layoutSubviews() override;
    void drawContents(DrawingContext& context) override;
    // A finger on the bare map: past a few points it pans the map; lifted without that,
    // it was a tap, which deselects.
    void touchesBegan(const std::vector<CGPoint>& points) override;
    void touchesMoved(const std::vector<CGPoint>& points) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void touchesCancelled(const std::vector<CGPoint>& points) override;

protected:
    explicit MapView(CGRect frame = CGRectZero);

private:
    friend class MapAnnotationView;
    class LocationListener;

    void annotationViewTapped(MapAnnotationView& view);
    void annotationViewDropped(MapAnnotationView& view, CGPoint centerInMap);
    // Moves the map without touching the tracking mode (following the user does this).
    void applyRegion(MapCoordinateRegion region, bool animated);
    void regionChanged(bool animated);
    CGPoint project(CLLocationCoordinate2D coordinate) const;
    CLLocationCoordinate2D unproject(CGPoint point) const;
    void userLocationChanged(const std::shared_ptr<CLLocation>& location);
    void userLocationFailed(const NSError& error);
    void startLocating();
    void stopLocating();

    // Shows a view for every annotation inside the region and takes back the others.
    void updateAnnotationViews();
    std::shared_ptr<MapAnnotationView> makeView(const std::shared_ptr<MapAnnotation>& annotation);
    void recycle(const std::shared_ptr<MapAnnotationView>& view);
    void placeView(MapAnnotationView& view) const;
    void placeCallout();
    void showCallout(MapAnnotationView& view);
    void hideCallout();
    bool isShown(const std::shared_ptr<MapAnnotation>& annotation) const;
    std::shared_ptr<MapAnnotation> sharedAnnotation(const MapAnnotation* annotation) const;

    std::weak_ptr<MapViewDelegate> delegate_;
    MapCoordinateRegion region_;
    bool showsUserLocation_ = false;
    MapUserTrackingMode trackingMode_ = MapUserTrackingMode::None;
    bool zoomToUserOnNextFix_ = false;
    std::shared_ptr<MapUserLocation> userLocation_ = std::make_shared<MapUserLocation>();
    std::shared_ptr<LocationListener> locationListener_;
    std::vector<std::shared_ptr<MapAnnotation>> annotations_;
    std::map<const MapAnnotation*, std::shared_ptr<MapAnnotationView>> shownViews_;
    std::map<std::string, std::vector<std::shared_ptr<MapAnnotationView>>> reuseQueues_;
    std::shared_ptr<MapAnnotation> selected_;
    std::shared_ptr<MapCalloutView> callout_;
    // The finger on the bare map: where it went down and last was (window points), and
    // whether it pans.
    CGPoint touchStart_{};
    CGPoint touchLast_{};
    bool panning_ = false;
};
