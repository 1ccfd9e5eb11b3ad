/*
 * Value types for positions: a coordinate pair, a timestamped location with accuracy and altitude,
 * the accuracy and distance constants, and the error codes the location services report.
 */
#pragma once
// A position on the earth as the location services report it.
#include <memory>

struct CLLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
    // Compares both doubles exactly, so positions a hair apart are unequal.
    bool operator==(const CLLocationCoordinate2D&) const = default;
};

inline CLLocationCoordinate2D CLLocationCoordinate2DMake(double latitude, double longitude)
{
    return {latitude, longitude};
}

using CLLocationAccuracy = double;
using CLLocationDistance = double;

inline constexpr CLLocationAccuracy kCLLocationAccuracyBestForNavigation = -2;
inline constexpr CLLocationAccuracy kCLLocationAccuracyBest = -1;
inline constexpr CLLocationAccuracy kCLLocationAccuracyNearestTenMeters = 10;
inline constexpr CLLocationAccuracy kCLLocationAccuracyHundredMeters = 100;
inline constexpr CLLocationAccuracy kCLLocationAccuracyKilometer = 1000;
// Any distance filter of 0 or less, this one included, lets every fix through, because the manager
// filters only when the value is positive.
inline constexpr CLLocationDistance kCLDistanceFilterNone = -1;

// Error codes of the domain "kCLErrorDomain".
enum CLError {
    kCLErrorLocationUnknown = 0,
    kCLErrorDenied = 1,
    kCLErrorNetwork = 2,
    kCLErrorGeocodeFoundNoResult = 8,
    kCLErrorGeocodeCanceled = 10,
};

class CLLocation {
public:
    // Accuracy is counted in metres, as the constants above are, so an unspecified accuracy is 5
    // m.
    CLLocation(CLLocationCoordinate2D coordinate, double timestamp, CLLocationAccuracy horizontalAccuracy = 5,
        double altitude = 1050)
        : coordinate_(coordinate), timestamp_(timestamp), horizontalAccuracy_(horizontalAccuracy), altitude_(altitude)
    {
    }
    // Builds a location with the default accuracy and altitude; a timestamp of 0 is the epoch
    // itself.
    static std::shared_ptr<CLLocation> withLatitude(double latitude, double longitude, double timestamp = 0)
    {
        return std::make_shared<CLLocation>(CLLocationCoordinate2D{latitude, longitude}, timestamp);
    }

    CLLocationCoordinate2D coordinate() const { return coordinate_; }
    double timestamp() const { return timestamp_; }  // seconds since the epoch
    CLLocationAccuracy horizontalAccuracy() const { return horizontalAccuracy_; }
    double altitude() const { return altitude_; }
    // Metres along the earth's surface.
    CLLocationDistance distanceFromLocation(const CLLocation& other) const;

private:
    CLLocationCoordinate2D coordinate_;
    double timestamp_;
    CLLocationAccuracy horizontalAccuracy_;
    double altitude_;
};
