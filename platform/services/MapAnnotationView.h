#pragma once
// The views a map view shows for its annotations. The map view's delegate makes them (or
// takes one back from the map view's reuse queue by its identifier); the map view places
// each one at its annotation's coordinate and takes it back when the annotation leaves
// the visible region or the map.
#include "platform/services/MapAnnotation.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <string>

class MapView;

class MapAnnotationView : public UIView {
    MORAVI_CREATE(MapAnnotationView)
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<MapAnnotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation) { annotation_ = std::move(annotation); }

    // Where the view's centre sits relative to the annotation's point (points).
    CGPoint centerOffset() const { return centerOffset_; }
    void setCenterOffset(CGPoint offset) { centerOffset_ = offset; }
    // Where the callout's bottom tip sits relative to the view's top centre.
    CGPoint calloutOffset() const { return calloutOffset_; }
    void setCalloutOffset(CGPoint offset) { calloutOffset_ = offset; }

    // A tap selects the view; with this on, the selected view shows its annotation's
    // title and subtitle in a callout above it.
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool on) { canShowCallout_ = on; }
    bool isDraggable() const { return draggable_; }
    void setDraggable(bool on) { draggable_ = on; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Called when the map view hands the view out again from its reuse queue.
    virtual void prepareForReuse();

    // A tap selects; a draggable view follows the finger and is dropped where it lifts.
    void touchesBegan(const std::vector<CGPoint>& points) override;
    void touchesMoved(const std::vector<CGPoint>& points) override;
    void touchesEnded(const std::vector<CGPoint>& points) override;
    void touchesCancelled(const std::vector<CGPoint>& points) override;

protected:
    MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);

private:
    MapView* mapView() const;

    std::shared_ptr<MapAnnotation> annotation_;
    std::string reuseIdentifier_;
    CGPoint centerOffset_{};
    CGPoint calloutOffset_{};
    bool canShowCallout_ = false;
    bool draggable_ = false;
    bool selected_ = false;
    bool enabled_ = true;
    bool dragging_ = false;
    CGPoint touchStart_{};
    CGPoint centerAtTouchStart_{};
};

enum class MapPinAnnotationColor { Red = 0, Green = 1, Purple = 2 };

// The map pin: a coloured head on a needle whose tip marks the coordinate; it may drop in
// from above when it first shows.
class MapPinAnnotationView : public MapAnnotationView {
    MORAVI_CREATE(MapPinAnnotationView)
    MapPinAnnotationColor pinColor() const { return pinColor_; }
    void setPinColor(MapPinAnnotationColor color);
    bool animatesDrop() const { return animatesDrop_; }
    void setAnimatesDrop(bool on) { animatesDrop_ = on; }

    void drawContents(DrawingContext& context) override;

protected:
    MapPinAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier);

private:
    MapPinAnnotationColor pinColor_ = MapPinAnnotationColor::Red;
    bool animatesDrop_ = false;
};

// The map view's own mark of the user's position: a blue dot in a white ring.
class MapUserLocationView : public MapAnnotationView {
    MORAVI_CREATE(MapUserLocationView)
    void drawContents(DrawingContext& context) override;

protected:
    explicit MapUserLocationView(std::shared_ptr<MapAnnotation> annotation);
};
