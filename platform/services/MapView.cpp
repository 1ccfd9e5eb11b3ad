/*
 * Shows a region of the map and the annotations on it, the callout for the selected annotation
 * and, on request, the user's position. The region goes through applyRegion, which checks and
 * clamps it. Every change of region, size or annotation set ends in updateAnnotationViews, which
 * drops views that are out of range, places the others with project, makes views that are missing
 * and then places the callout. Views that are taken back wait in queues keyed by reuse identifier.
 * selected_ holds at most one annotation. Touches on the bare map and zoomAbout move the region
 * with unproject. The user's position comes from a LocationListener.
 */
#include "platform/services/MapView.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/services/CLLocationManager.h"
#include "platform/services/MapCalloutView.h"
#include "platform/uikit/UIGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Until told otherwise the map shows the whole country.
constexpr MapCoordinateRegion kDefaultRegion{{35.0, 105.0}, {30.0, 40.0}};
// Annotations this far outside the view keep their views (a pin's head may still show).
constexpr CGFloat kVisibleMargin = 40;
// Length of the drop animation, in seconds.
constexpr double kDropDuration = 0.25;

// 1, 2 or 5 times a power of ten, near `raw`: the grid's spacing in degrees.
double niceStep(double raw)
{
    // Example: raw 0.05 gives a power of 0.01 and a mantissa of 5, so the step is 0.05; raw 6.67
    // rounds to 5 and raw 8 to 10. Raw must be above zero for log10, which positive spans ensure.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    return power * (mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10);
}

bool isFinite(CLLocationCoordinate2D c)
{
    return std::isfinite(c.latitude) && std::isfinite(c.longitude);
}

}  // namespace

// Hears the location manager on the map view's behalf; it lives and dies with the view.
class MapView::LocationListener : public CLLocationManagerDelegate {
public:
    // The map view owns the listener through locationListener_, so map_ refers to a map that is
    // still alive.
    explicit LocationListener(MapView& map) : map_(map), manager_(CLLocationManager::create()) {}
    // Destroying the listener (stopLocating resets it) also stops the updates.
    ~LocationListener() override { manager_->stopUpdatingLocation(); }

    // The caller passes the listener's own shared pointer so the manager can be given it as its
    // delegate.
    void start(const std::shared_ptr<LocationListener>& self)
    {
        manager_->setDelegate(self);
        manager_->setDesiredAccuracy(kCLLocationAccuracyBest);
        manager_->startUpdatingLocation();
    }

    void didUpdateLocations(CLLocationManager&, const std::vector<std::shared_ptr<CLLocation>>& locations) override
    {
        // Only the newest fix, the last one in the batch, is passed on.
        if (!locations.empty())
            map_.userLocationChanged(locations.back());
    }
    void didFailWithError(CLLocationManager&, const NSError& error) override { map_.userLocationFailed(error); }

private:
    MapView& map_;
    std::shared_ptr<CLLocationManager> manager_;
};

MapView::MapView(CGRect frame) : UIView(frame), region_(kDefaultRegion)
{
    setBackgroundColor(UIColor::rgb255(242, 239, 233));
    // Clipping cuts off pins in the margin outside the bounds, and the grid's lines, at the map's
    // edge.
    setClipsToBounds(true);
}

MapView::~MapView()
{
    // Drops the listener, and with it the location updates, before the map it refers to is
    // destroyed.
    stopLocating();
}

// ---- The region ----

void MapView::setRegion(MapCoordinateRegion region, bool animated)
{
    // Leaves zoomToUserOnNextFix_ as it is, so it matters again only once setUserTrackingMode sets
    // it.
    trackingMode_ = MapUserTrackingMode::None;  // moving the map by hand stops following
    applyRegion(region, animated);
}

void MapView::setCenterCoordinate(CLLocationCoordinate2D center, bool animated)
{
    setRegion({center, region_.span}, animated);
}

void MapView::applyRegion(MapCoordinateRegion region, bool animated)
{
    // A region with a NaN or infinite part is ignored outright and the map stays as it was.
    if (!isFinite(region.center) || !std::isfinite(region.span.latitudeDelta) ||
        !std::isfinite(region.span.longitudeDelta))
        return;
    region.center.latitude = std::clamp(region.center.latitude, -90.0, 90.0);
    region.center.longitude = std::clamp(region.center.longitude, -180.0, 180.0);
    // A span of nothing would put every point at infinity: keep the current one.
    if (region.span.latitudeDelta <= 0 || region.span.longitudeDelta <= 0)
        region.span = region_.span;
    // Spans are capped at the whole globe.
    region.span.latitudeDelta = std::min(region.span.latitudeDelta, 180.0);
    region.span.longitudeDelta = std::min(region.span.longitudeDelta, 360.0);
    // An unchanged region neither redraws the map nor notifies the delegate.
    if (region == region_)
        return;
    // Stored before regionChanged so that the redraw and updateAnnotationViews project with the
    // new region.
    region_ = region;
    regionChanged(animated);
}

void MapView::regionChanged(bool animated)
{
    setNeedsDisplay();
    updateAnnotationViews();
    if (auto delegate = delegate_.lock())
        delegate->regionDidChangeAnimated(*this, animated);
}

CGPoint MapView::project(CLLocationCoordinate2D coordinate) const
{
    const CGSize size = bounds().size;
    // Equirectangular projection: with the view 200 wide, a longitude span of 40 and a centre at
    // longitude 105, longitude 115 lands at x 100 + 10/40·200 = 150. Latitude grows upward, so it
    // is subtracted.
    return CGPointMake(
        size.width / 2 + (coordinate.longitude - region_.center.longitude) / region_.span.longitudeDelta * size.width,
        size.height / 2 + (region_.center.latitude - coordinate.latitude) / region_.span.latitudeDelta * size.height);
}

CLLocationCoordinate2D MapView::unproject(CGPoint point) const
{
    const CGSize size = bounds().size;
    // With a zero-sized view every point would divide by zero, so the centre stands in for all of
    // them.
    if (size.width <= 0 || size.height <= 0)
        return region_.center;
    return {region_.center.latitude - (point.y - size.height / 2) / size.height * region_.span.latitudeDelta,
        region_.center.longitude + (point.x - size.width / 2) / size.width * region_.span.longitudeDelta};
}

CGPoint MapView::convertCoordinateToPointToView(CLLocationCoordinate2D coordinate, const UIView* view) const
{
    return convertPointToView(project(coordinate), view);
}

CLLocationCoordinate2D MapView::convertPointToCoordinateFromView(CGPoint point, const UIView* view) const
{
    return unproject(convertPointFromView(point, view));
}

// ---- The user's position ----

void MapView::setShowsUserLocation(bool shows)
{
    if (shows == showsUserLocation_)
        return;
    showsUserLocation_ = shows;
    if (shows) {
        startLocating();
    } else {
        stopLocating();
        // Deselected while its view is still shown, so it is unselected and the delegate hears of
        // it. Once the location is cleared, sharedAnnotation no longer returns the position, and
        // updateAnnotationViews below takes its view back.
        if (selected_ == userLocation_)
            deselectAnnotation(userLocation_);
        userLocation_->setLocation(nullptr);
        trackingMode_ = MapUserTrackingMode::None;
    }
    updateAnnotationViews();
}

void MapView::setUserTrackingMode(MapUserTrackingMode mode, bool animated)
{
    trackingMode_ = mode;
    if (mode == MapUserTrackingMode::None)
        return;
    // The first fix after tracking starts zooms to kFollowSpan; later fixes keep whatever span the
    // user set.
    zoomToUserOnNextFix_ = true;
    if (!showsUserLocation_)
        setShowsUserLocation(true);
    if (auto location = userLocation_->location()) {
        zoomToUserOnNextFix_ = false;
        // applyRegion, unlike setRegion, leaves the tracking mode just set in place.
        applyRegion({location->coordinate(), kFollowSpan}, animated);
    }
}

bool MapView::isUserLocationVisible() const
{
    if (!showsUserLocation_ || !userLocation_->location())
        return false;
    const CGPoint point = project(userLocation_->coordinate());
    return bounds().contains(point);
}

void MapView::startLocating()
{
    if (locationListener_)
        return;
    locationListener_ = std::make_shared<LocationListener>(*this);
    // Guarded by the check above, so a second start does not make a second manager.
    locationListener_->start(locationListener_);
    userLocation_->setUpdating(true);
}

void MapView::stopLocating()
{
    locationListener_.reset();
    userLocation_->setUpdating(false);
}

void MapView::userLocationChanged(const std::shared_ptr<CLLocation>& location)
{
    userLocation_->setLocation(location);
    if (trackingMode_ != MapUserTrackingMode::None) {
        // After the first fix the current span is kept, so the map follows the user at their own
        // zoom.
        const MapCoordinateSpan span = zoomToUserOnNextFix_ ? kFollowSpan : region_.span;
        zoomToUserOnNextFix_ = false;
        applyRegion({location->coordinate(), span}, true);
    }
    // Needed even when the region did not change, because the dot has moved.
    updateAnnotationViews();
    if (auto delegate = delegate_.lock())
        delegate->didUpdateUserLocation(*this, *userLocation_);
}

void MapView::userLocationFailed(const NSError& error)
{
    if (auto delegate = delegate_.lock())
        delegate->didFailToLocateUserWithError(*this, error);
}

// ---- Annotations ----

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    addAnnotations({annotation});
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations)
{
    for (const auto& annotation : annotations)
        if (annotation && std::find(annotations_.begin(), annotations_.end(), annotation) == annotations_.end())
            annotations_.push_back(annotation);
    updateAnnotationViews();
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations)
{
    for (const auto& annotation : annotations) {
        if (!annotation || annotation == userLocation_)
            continue;  // the user's position stays while it is shown
        if (annotation == selected_)
            deselectAnnotation(annotation);
        annotations_.erase(std::remove(annotations_.begin(), annotations_.end(), annotation), annotations_.end());
    }
    updateAnnotationViews();
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::annotations() const
{
    auto all = annotations_;
    if (showsUserLocation_ && userLocation_->location())
        all.push_back(userLocation_);
    return all;
}

bool MapView::isShown(const std::shared_ptr<MapAnnotation>& annotation) const
{
    const CGPoint point = project(annotation->coordinate());
    // Example: in a view 320 wide, points from x −40 through 360 count as shown.
    return CGRectInset(bounds(), -kVisibleMargin, -kVisibleMargin).contains(point);
}

std::shared_ptr<MapAnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier)
{
    auto queue = reuseQueues_.find(identifier);
    if (queue == reuseQueues_.end() || queue->second.empty())
        return nullptr;
    // The newest view in the queue is handed out first, and prepareForReuse has run before the
    // caller gets it.
    auto view = queue->second.back();
    queue->second.pop_back();
    view->prepareForReuse();
    return view;
}

MapAnnotationView* MapView::viewForAnnotation(const MapAnnotation* annotation) const
{
    auto found = shownViews_.find(annotation);
    return found == shownViews_.end() ? nullptr : found->second.get();
}

std::shared_ptr<MapAnnotationView> MapView::makeView(const std::shared_ptr<MapAnnotation>& annotation)
{
    std::shared_ptr<MapAnnotationView> view;
    if (auto delegate = delegate_.lock())
        view = delegate->viewForAnnotation(*this, annotation);
    if (view) {
        // The delegate's view is given the annotation too, since it may be a dequeued view that
        // still holds an old one.
        view->setAnnotation(annotation);
        return view;
    }
    if (annotation == userLocation_) {
        view = dequeueReusableAnnotationViewWithIdentifier("MapUserLocation");
        if (!view)
            view = MapUserLocationView::create(annotation);
    } else {
        view = dequeueReusableAnnotationViewWithIdentifier("MapDefaultPin");
        if (!view) {
            view = MapPinAnnotationView::create(annotation, "MapDefaultPin");
            // Set only when the pin is first made; a pin taken from this queue was made here.
            view->setCanShowCallout(true);
        }
    }
    view->setAnnotation(annotation);
    return view;
}

void MapView::recycle(const std::shared_ptr<MapAnnotationView>& view)
{
    view->removeFromSuperview();
    view->setSelected(false);
    // A view with no identifier is not queued and goes once nothing else holds it.
    if (!view->reuseIdentifier().empty())
        reuseQueues_[view->reuseIdentifier()].push_back(view);
}

void MapView::placeView(MapAnnotationView& view) const
{
    const CGPoint point = project(view.annotation()->coordinate());
    // The annotation's point plus the view's centerOffset; annotationViewDropped reverses this.
    view.setCenter(CGPointMake(point.x + view.centerOffset().x, point.y + view.centerOffset().y));
}

void MapView::updateAnnotationViews()
{
    const auto all = annotations();
    // Views whose annotation left the map or the visible region go back to their queues.
    for (auto it = shownViews_.begin(); it != shownViews_.end();) {
        // shownViews_ is keyed by raw pointer, so this turns the key back into an annotation and
        // finds those removed from the map (null).
        auto annotation = sharedAnnotation(it->first);
        if (annotation && isShown(annotation)) {
            ++it;
            continue;
        }
        auto view = it->second;
        // erase returns the next iterator, so the loop keeps going after the entry is removed.
        it = shownViews_.erase(it);
        recycle(view);
    }
    for (const auto& annotation : all) {
        if (!isShown(annotation))
            continue;
        auto found = shownViews_.find(annotation.get());
        if (found != shownViews_.end()) {
            // Views that are already shown are only moved, because the region or the coordinate
            // may have changed.
            placeView(*found->second);
            continue;
        }
        auto view = makeView(annotation);
        shownViews_[annotation.get()] = view;
        addSubview(view);
        placeView(*view);
        // An annotation selected while it had no view is marked selected once a view is made for
        // it.
        if (annotation == selected_)
            view->setSelected(true);
        auto* pin = dynamic_cast<MapPinAnnotationView*>(view.get());
        if (pin && pin->animatesDrop()) {
            // Falls from above the map to its place.
            const CGPoint target = pin->center();
            // Moves the pin so the bottom of its frame is at the map's top edge. Example: a pin 40
            // high centred at y 200 has origin 180, so its centre becomes 200 − 180 − 40 = −20.
            pin->setCenter(CGPointMake(target.x, target.y - pin->frame().origin.y - pin->bounds().size.height));
            // Weak, so the animation does not keep a view that was taken back in the meantime
            // alive.
            std::weak_ptr<UIView> weakPin = view;
            UIView::animateWithDuration(kDropDuration, [weakPin, target] {
                if (auto dropped = weakPin.lock())
                    dropped->setCenter(target);
            });
        }
    }
    // The user's dot stays above the pins, the callout above everything.
    if (auto* dot = viewForAnnotation(userLocation_.get()))
        bringSubviewToFront(dot);
    // Called last, so the callout is raised above every view added in this pass.
    placeCallout();
}

std::shared_ptr<MapAnnotation> MapView::sharedAnnotation(const MapAnnotation* annotation) const
{
    if (annotation == userLocation_.get())
        return showsUserLocation_ && userLocation_->location() ? userLocation_ : nullptr;
    for (const auto& candidate : annotations_)
        if (candidate.get() == annotation)
            return candidate;
    return nullptr;
}

// ---- Selection ----

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated)
{
    // Annotations that are not on the map cannot be selected.
    if (!annotation || annotation == selected_ || !sharedAnnotation(annotation.get()))
        return;
    if (selected_)
        deselectAnnotation(selected_, animated);
    selected_ = annotation;
    MapAnnotationView* view = viewForAnnotation(annotation.get());
    // The selection holds even with no view (the annotation is outside the region), but no callout
    // is shown for it now.
    if (!view)
        return;
    view->setSelected(true, animated);
    showCallout(*view);
    if (auto delegate = delegate_.lock())
        delegate->didSelectAnnotationView(*this, *view);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated)
{
    if (!annotation || annotation != selected_)
        return;
    auto deselected = std::move(selected_);  // `annotation` may be selected_ itself
    selected_.reset();
    hideCallout();
    MapAnnotationView* view = viewForAnnotation(deselected.get());
    if (!view)
        return;
    view->setSelected(false, animated);
    if (auto delegate = delegate_.lock())
        delegate->didDeselectAnnotationView(*this, *view);
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::selectedAnnotations() const
{
    if (!selected_)
        return {};
    return {selected_};
}

void MapView::showCallout(MapAnnotationView& view)
{
    hideCallout();
    const auto& annotation = view.annotation();
    // No callout when the view disallows one or the title is empty.
    if (!view.canShowCallout() || !annotation || annotation->title().empty())
        return;
    callout_ = MapCalloutView::create(annotation->title(), annotation->subtitle());
    addSubview(callout_);
    placeCallout();
}

void MapView::hideCallout()
{
    if (callout_)
        callout_->removeFromSuperview();
    callout_.reset();
}

void MapView::placeCallout()
{
    if (!callout_)
        return;
    MapAnnotationView* view = selected_ ? viewForAnnotation(selected_.get()) : nullptr;
    // While the selected annotation has no view, the callout is hidden but kept.
    callout_->setHidden(view == nullptr);
    if (!view)
        return;
    const CGRect frame = view->frame();
    const CGPoint tip = CGPointMake(
        frame.origin.x + frame.size.width / 2 + view->calloutOffset().x, frame.origin.y + view->calloutOffset().y);
    callout_->placeAbove(tip, bounds().size.width - 20);
    bringSubviewToFront(callout_.get());
}

void MapView::annotationViewTapped(MapAnnotationView& view)
{
    if (view.annotation() && view.annotation() != selected_)
        selectAnnotation(view.annotation(), true);
}

void MapView::annotationViewDropped(MapAnnotationView& view, CGPoint centerInMap)
{
    auto annotation = view.annotation();
    if (!annotation)
        return;
    annotation->setCoordinate(
        unproject(CGPointMake(centerInMap.x - view.centerOffset().x, centerInMap.y - view.centerOffset().y)));
    updateAnnotationViews();
    if (auto delegate = delegate_.lock())
        delegate->didEndDraggingAnnotationView(*this, view);
}

// ---- UIView ----

void MapView::setFrame(CGRect frame)
{
    UIView::setFrame(frame);
    // A new size changes the projection, so the views are moved again and the grid is redrawn.
    updateAnnotationViews();
    setNeedsDisplay();
}

void MapView::layoutSubviews()
{
    updateAnnotationViews();
}

void MapView::zoomAbout(CGPoint anchor, double factor)
{
    const CGSize size = bounds().size;
    if (!(factor > 0) || !std::isfinite(factor) || size.width <= 0 || size.height <= 0)
        return;
    // The anchor's place keeps its point: the centre moves towards (or away from) it.
    const CLLocationCoordinate2D held = unproject(anchor);
    const MapCoordinateSpan span{region_.span.latitudeDelta * factor, region_.span.longitudeDelta * factor};
    // Solves unproject(anchor) == held for the new span. Example: anchoring at the view's middle
    // keeps the centre; with factor 2 both spans double.
    const CLLocationCoordinate2D center{held.latitude + (anchor.y - size.height / 2) / size.height * span.latitudeDelta,
        held.longitude - (anchor.x - size.width / 2) / size.width * span.longitudeDelta};
    // Through setRegion, so zooming stops following the user.
    setRegion({center, span}, false);
}

void MapView::touchesBegan(const std::vector<CGPoint>& points)
{
    panning_ = false;
    if (!points.empty())
        touchStart_ = touchLast_ = points.front();
}

void MapView::touchesMoved(const std::vector<CGPoint>& points)
{
    if (points.empty())
        return;
    const CGPoint now = points.front();
    // A finger's tremble is still a tap; past it the map follows the finger from where it
    // went down, so the place first touched stays under it.
    if (!panning_ && std::hypot(now.x - touchStart_.x, now.y - touchStart_.y) < UIPanGestureRecognizer::hysteresis)
        return;
    panning_ = true;
    const CGSize size = bounds().size;
    const CGPoint moved = CGPointMake(now.x - touchLast_.x, now.y - touchLast_.y);
    touchLast_ = now;
    // Centres the map on the place that was `moved` away from the middle in the opposite
    // direction, so the map's content shifts with the finger. A finger moving 10 right moves the
    // content 10 right. This goes through setRegion, which ends following.
    setCenterCoordinate(unproject(CGPointMake(size.width / 2 - moved.x, size.height / 2 - moved.y)));
}

void MapView::touchesEnded(const std::vector<CGPoint>&)
{
    // Clears the pan flag while reading it; a touch that did not pan is a tap and deselects the
    // selection.
    const bool panned = std::exchange(panning_, false);
    if (!panned && selected_)
        deselectAnnotation(selected_, true);
}

void MapView::touchesCancelled(const std::vector<CGPoint>&)
{
    panning_ = false;
}

void MapView::drawContents(DrawingContext& context)
{
    const CGSize size = bounds().size;
    if (size.width <= 0 || size.height <= 0)
        return;
    const UIColor gridColor = UIColor::white(0, 0.07);
    // Aims for about six lines across each span, at round steps; a span of 40° gives 6.67 and a
    // step of 5.
    const double latitudeStep = niceStep(region_.span.latitudeDelta / 6);
    const double longitudeStep = niceStep(region_.span.longitudeDelta / 6);
    const CLLocationCoordinate2D topLeft = unproject(CGPointMake(0, 0));
    const CLLocationCoordinate2D bottomRight = unproject(CGPointMake(size.width, size.height));
    // Meridians and parallels at round degrees, so the grid moves with the map.
    for (double longitude = std::ceil(topLeft.longitude / longitudeStep) * longitudeStep;
         longitude <= bottomRight.longitude; longitude += longitudeStep) {
        // x does not depend on latitude here, so the centre latitude is just a handy one to use.
        const CGFloat x = project({region_.center.latitude, longitude}).x;
        context.fillRect(CGRectMake(x - 0.5, 0, 1, size.height), gridColor);
    }
    // Latitudes run from the bottom edge, which is the smaller one, up to the top.
    for (double latitude = std::ceil(bottomRight.latitude / latitudeStep) * latitudeStep; latitude <= topLeft.latitude;
         latitude += latitudeStep) {
        const CGFloat y = project({latitude, region_.center.longitude}).y;
        context.fillRect(CGRectMake(0, y - 0.5, size.width, 1), gridColor);
    }
}
