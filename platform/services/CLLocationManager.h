#pragma once
// The location manager: desired accuracy, distance filter, start and stop of updates, the
// authorisation status. Updates reach the delegate on the main run loop while updating and
// allowed. The device's position and the user's permission are simulated: tests and the
// host set them (simulatePosition, simulateAuthorizationStatus); at first the device stands
// where the gazetteer's "device" entry says and location use is allowed.
#include "platform/foundation/NSError.h"
#include "platform/services/CLLocation.h"

#include <memory>
#include <optional>
#include <vector>

enum CLAuthorizationStatus {
    kCLAuthorizationStatusNotDetermined = 0,
    kCLAuthorizationStatusRestricted = 1,
    kCLAuthorizationStatusDenied = 2,
    kCLAuthorizationStatusAuthorizedAlways = 3,
    kCLAuthorizationStatusAuthorizedWhenInUse = 4,
};

class CLLocationManager;

// Both update call-backs are made for every fix: the list form, then the older one with
// the new and the previous location (the previous is null at the first fix).
class CLLocationManagerDelegate {
public:
    virtual ~CLLocationManagerDelegate() = default;
    virtual void didUpdateLocations(
        CLLocationManager& manager, const std::vector<std::shared_ptr<CLLocation>>& locations)
    {
    }
    virtual void didUpdateToLocation(CLLocationManager& manager, const std::shared_ptr<CLLocation>& newLocation,
        const std::shared_ptr<CLLocation>& oldLocation)
    {
    }
    virtual void didFailWithError(CLLocationManager& manager, const NSError& error) {}
    virtual void didChangeAuthorizationStatus(CLLocationManager& manager, CLAuthorizationStatus status) {}
};

class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
public:
    static std::shared_ptr<CLLocationManager> create() { return std::make_shared<CLLocationManager>(); }
    ~CLLocationManager();

    void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    CLLocationAccuracy desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(CLLocationAccuracy accuracy) { desiredAccuracy_ = accuracy; }
    CLLocationDistance distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(CLLocationDistance distance) { distanceFilter_ = distance; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return updating_; }
    // The last fix delivered to this manager, or null.
    std::shared_ptr<CLLocation> location() const { return location_; }

    // Asks the user once (status not determined); the simulated user answers as set by
    // simulatePermissionAnswer, and the delegate hears the new status.
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    static CLAuthorizationStatus authorizationStatus();
    static bool locationServicesEnabled();

    // The simulated device. A new position reaches every updating manager once it has moved
    // at least that manager's distance filter; none: no fix can be had.
    static void simulatePosition(std::optional<CLLocationCoordinate2D> position);
    static std::optional<CLLocationCoordinate2D> simulatedPosition();
    static void simulateAuthorizationStatus(CLAuthorizationStatus status);
    static void simulatePermissionAnswer(bool allow);

private:
    void scheduleFix();
    void deliverFix();
    void requestAuthorization(CLAuthorizationStatus granted);

    std::weak_ptr<CLLocationManagerDelegate> delegate_;
    CLLocationAccuracy desiredAccuracy_ = kCLLocationAccuracyBest;
    CLLocationDistance distanceFilter_ = kCLDistanceFilterNone;
    bool updating_ = false;
    bool fixScheduled_ = false;
    std::shared_ptr<CLLocation> location_;
};
