/*
 * Turns touches on an annotation view into taps and drags reported to the nearest enclosing
 * MapView, and draws the pin and user-location marks. touchesBegan records the start point and
 * centre, and touchesMoved moves a draggable view once it passes a threshold. touchesEnded tells
 * the map of a drop or a tap, while a cancel puts the view back.
 */
#include "platform/services/MapAnnotationView.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/services/MapView.h"

#include <cmath>

namespace {
constexpr CGFloat kPinWidth = 20;
constexpr CGFloat kPinHeight = 36;
constexpr CGFloat kDotSize = 18;
// How far a finger must move before a draggable view leaves its place.
constexpr CGFloat kDragThreshold = 6;

UIColor colorOf(MapPinAnnotationColor color)
{
    switch (color) {
    case MapPinAnnotationColor::Green: return UIColor::rgb255(76, 175, 80);
    case MapPinAnnotationColor::Purple: return UIColor::rgb255(142, 68, 173);
    // Red and any value outside the named ones fall through to red after the switch.
    case MapPinAnnotationColor::Red: break;
    }
    return UIColor::rgb255(229, 57, 53);
}
}  // namespace

// ---- MapAnnotationView ----

MapAnnotationView::MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier))
{
    // No background and not opaque, so only the drawn shapes cover the map.
    setBackgroundColor(std::nullopt);
    setOpaque(false);
}

void MapAnnotationView::setSelected(bool selected, bool)
{
    selected_ = selected;
}

void MapAnnotationView::prepareForReuse()
{
    selected_ = false;
    dragging_ = false;
}

MapView* MapAnnotationView::mapView() const
{
    // Walks up the superview chain; null when the view is not inside a map view, and touches then
    // end without effect.
    for (UIView* view = superview(); view; view = view->superview())
        if (auto* map = dynamic_cast<MapView*>(view))
            return map;
    return nullptr;
}

void MapAnnotationView::touchesBegan(const std::vector<CGPoint>& points)
{
    dragging_ = false;
    if (!points.empty()) {
        touchStart_ = points.front();
        centerAtTouchStart_ = center();
    }
}

void MapAnnotationView::touchesMoved(const std::vector<CGPoint>& points)
{
    if (!draggable_ || !enabled_ || points.empty())
        return;
    const CGPoint now = points.front();
    const CGFloat dx = now.x - touchStart_.x;
    const CGFloat dy = now.y - touchStart_.y;
    // The distance counts from the touch start: a move of (3,4) is 5 points and stays a tap, while
    // (3,6) is about 6.7 and starts a drag, which then moves the centre the full (3,6).
    if (!dragging_ && std::hypot(dx, dy) < kDragThreshold)
        return;
    // Once dragging, the view follows even if the finger returns within the threshold.
    dragging_ = true;
    setCenter(CGPointMake(centerAtTouchStart_.x + dx, centerAtTouchStart_.y + dy));
}

void MapAnnotationView::touchesEnded(const std::vector<CGPoint>&)
{
    MapView* map = mapView();
    if (!map || !enabled_)
        return;
    // The drop passes the view's new centre, and how that maps back to a coordinate is up to the
    // map view.
    if (dragging_) {
        dragging_ = false;
        map->annotationViewDropped(*this, center());
    } else {
        map->annotationViewTapped(*this);
    }
}

void MapAnnotationView::touchesCancelled(const std::vector<CGPoint>&)
{
    if (dragging_) {
        dragging_ = false;
        setCenter(centerAtTouchStart_);
    }
}

// ---- MapPinAnnotationView ----

MapPinAnnotationView::MapPinAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : MapAnnotationView(std::move(annotation), std::move(reuseIdentifier))
{
    setFrame(CGRectMake(0, 0, kPinWidth, kPinHeight));
    // The needle's tip, at the bottom centre, marks the coordinate.
    setCenterOffset(CGPointMake(0, -kPinHeight / 2));
}

void MapPinAnnotationView::setPinColor(MapPinAnnotationColor color)
{
    pinColor_ = color;
    setNeedsDisplay();
}

void MapPinAnnotationView::drawContents(DrawingContext& context)
{
    // With a 20-point width the head is 16 points across; the needle is 2 points wide at x 9 to 11
    // and runs from y 14 to the 36-point bottom, tucked under the head.
    const CGFloat head = kPinWidth - 4;
    const CGFloat middle = kPinWidth / 2;
    context.fillRect(CGRectMake(middle - 1, head - 2, 2, kPinHeight - head + 2), UIColor::white(0.35));
    const CGRect headRect = CGRectMake(2, 1, head, head);
    context.fillRoundedRect(headRect, head / 2, colorOf(pinColor_));
    context.strokeRoundedRect(headRect, head / 2, UIColor::white(0, 0.25), 1);
    // A small highlight so the head reads as a ball.
    context.fillRoundedRect(CGRectMake(6, 4, 5, 5), 2.5, UIColor::white(1, 0.6));
}

// ---- MapUserLocationView ----

MapUserLocationView::MapUserLocationView(std::shared_ptr<MapAnnotation> annotation)
    : MapAnnotationView(std::move(annotation), "MapUserLocation")
{
    setFrame(CGRectMake(0, 0, kDotSize, kDotSize));
}

void MapUserLocationView::drawContents(DrawingContext& context)
{
    context.fillRoundedRect(CGRectMake(0, 0, kDotSize, kDotSize), kDotSize / 2, UIColor::whiteColor());
    // Inset 3 on each side, the 12-point blue disc leaves a 3-point white ring.
    context.fillRoundedRect(
        CGRectMake(3, 3, kDotSize - 6, kDotSize - 6), (kDotSize - 6) / 2, UIColor::rgb255(0, 122, 255));
}
