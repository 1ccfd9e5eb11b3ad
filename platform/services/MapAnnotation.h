#pragma once
// What a map view shows at a place: annotations (a point with a title and a subtitle, the
// user's own position) and the region a map view looks at.
#include "platform/services/CLLocation.h"

#include <memory>
#include <string>

// The extent of a region in degrees: north to south and west to east.
struct MapCoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const MapCoordinateSpan&) const = default;
};

struct MapCoordinateRegion {
    CLLocationCoordinate2D center;
    MapCoordinateSpan span;
    bool operator==(const MapCoordinateRegion&) const = default;
};

inline MapCoordinateRegion MapCoordinateRegionMake(CLLocationCoordinate2D center, MapCoordinateSpan span)
{
    return {center, span};
}

// Anything placed on a map. Annotations are shared with the map view that shows them.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual CLLocationCoordinate2D coordinate() const = 0;
    // A draggable annotation's view sets the coordinate where it was dropped; annotations
    // that cannot move ignore it.
    virtual void setCoordinate(CLLocationCoordinate2D) {}
    virtual std::string title() const { return {}; }
    virtual std::string subtitle() const { return {}; }
};

// The plain annotation the application makes: a coordinate, a title and a subtitle.
class MapPointAnnotation : public MapAnnotation {
public:
    static std::shared_ptr<MapPointAnnotation> create() { return std::make_shared<MapPointAnnotation>(); }

    CLLocationCoordinate2D coordinate() const override { return coordinate_; }
    void setCoordinate(CLLocationCoordinate2D coordinate) override { coordinate_ = coordinate; }
    std::string title() const override { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    std::string subtitle() const override { return subtitle_; }
    void setSubtitle(const std::string& subtitle) { subtitle_ = subtitle; }

private:
    CLLocationCoordinate2D coordinate_;
    std::string title_;
    std::string subtitle_;
};

// The user's own position, which a map view showing the user's location keeps up to date.
// It is among the map view's annotations only while a position is known.
class MapUserLocation : public MapAnnotation {
public:
    CLLocationCoordinate2D coordinate() const override;
    std::string title() const override { return "当前位置"; }
    // The last fix, or null before the first one.
    const std::shared_ptr<CLLocation>& location() const { return location_; }
    void setLocation(std::shared_ptr<CLLocation> location) { location_ = std::move(location); }
    bool isUpdating() const { return updating_; }
    void setUpdating(bool updating) { updating_ = updating; }

private:
    std::shared_ptr<CLLocation> location_;
    bool updating_ = false;
};
