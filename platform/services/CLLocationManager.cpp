/*
 * Simulates the location services. One LocationState holds the device position, the authorisation
 * status, the simulated user's answer and weak references to managers that have started updating.
 * startUpdatingLocation registers the manager and schedules a fix, and scheduleFix posts at most
 * one deliverFix per manager to the main run loop. deliverFix checks updating, the delegate,
 * permission, the position and the distance filter before calling both delegate methods. The
 * simulate functions change the state and reschedule every updating manager so the change reaches
 * the delegates.
 */
#include "platform/services/CLLocationManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceState.h"

#include <algorithm>

namespace {

// Where the gazetteer puts the device; no fix when it does not say.
std::optional<CLLocationCoordinate2D> startingPosition()
{
    const std::optional<GazetteerPlace> place = Gazetteer::devicePlace();
    if (!place)
        return std::nullopt;
    return CLLocationCoordinate2D{place->latitude, place->longitude};
}

struct LocationState {
    // Read from the gazetteer when the state is constructed; with no device entry there is no fix
    // until simulatePosition sets one.
    std::optional<CLLocationCoordinate2D> position = startingPosition();
    CLAuthorizationStatus status = kCLAuthorizationStatusAuthorizedWhenInUse;
    bool permissionAnswer = true;
    std::vector<std::weak_ptr<CLLocationManager>> managers;
};

LocationState& locationState()
{
    return platform::serviceState<LocationState>();
}

std::vector<std::shared_ptr<CLLocationManager>> liveManagers()
{
    auto& managers = locationState().managers;
    // Expired entries are pruned on each call, so a released manager is never locked and the list
    // does not grow.
    std::erase_if(managers, [](const auto& manager) { return manager.expired(); });
    std::vector<std::shared_ptr<CLLocationManager>> live;
    for (const auto& manager : managers)
        live.push_back(manager.lock());
    return live;
}

bool isAuthorized(CLAuthorizationStatus status)
{
    return status == kCLAuthorizationStatusAuthorizedAlways || status == kCLAuthorizationStatusAuthorizedWhenInUse;
}

}  // namespace

CLLocationDistance CLLocation::distanceFromLocation(const CLLocation& other) const
{
    return platform::distanceInMetres(
        coordinate_.latitude, coordinate_.longitude, other.coordinate_.latitude, other.coordinate_.longitude);
}

CLLocationManager::~CLLocationManager() = default;

void CLLocationManager::startUpdatingLocation()
{
    OutsideApps::record("location", "startUpdatingLocation",
        {{"desiredAccuracy", desiredAccuracy_}, {"distanceFilter", distanceFilter_}});
    updating_ = true;
    auto& managers = locationState().managers;
    // Compared by address so a second start does not add the manager twice. The manager must be
    // owned by a shared_ptr, or weak_from_this gives an entry that is already expired.
    if (std::none_of(managers.begin(), managers.end(), [this](const auto& m) { return m.lock().get() == this; }))
        managers.push_back(weak_from_this());
    scheduleFix();
}

void CLLocationManager::stopUpdatingLocation()
{
    OutsideApps::record("location", "stopUpdatingLocation");
    updating_ = false;
}

void CLLocationManager::scheduleFix()
{
    // Several changes before the run loop turns produce one fix, not one each.
    if (fixScheduled_)
        return;
    fixScheduled_ = true;
    RunLoop::main().post([weakSelf = weak_from_this()] {
        if (auto self = weakSelf.lock())
            self->deliverFix();
    });
}

void CLLocationManager::deliverFix()
{
    // Cleared first so a change made during the delegate calls can schedule the next fix.
    fixScheduled_ = false;
    auto delegate = delegate_.lock();
    if (!updating_ || !delegate)
        return;
    const auto& s = locationState();
    if (s.status == kCLAuthorizationStatusDenied || s.status == kCLAuthorizationStatusRestricted) {
        delegate->didFailWithError(*this, NSError{"kCLErrorDomain", kCLErrorDenied, "location use is not allowed"});
        return;
    }
    if (!isAuthorized(s.status))
        return;  // waits for the user's permission
    if (!s.position) {
        delegate->didFailWithError(*this, NSError{"kCLErrorDomain", kCLErrorLocationUnknown, "no fix yet"});
        return;
    }
    auto fix = std::make_shared<CLLocation>(*s.position, RunLoop::main().now());
    // The filter is measured from the last delivered fix. With a 50 m filter, a 30 m move is
    // dropped and location_ stays put, so a second 30 m move (60 m from it) is delivered. The
    // first fix always passes.
    if (location_ && distanceFilter_ > 0 && fix->distanceFromLocation(*location_) < distanceFilter_)
        return;
    auto previous = location_;
    location_ = fix;
    delegate->didUpdateLocations(*this, {fix});
    delegate->didUpdateToLocation(*this, fix, previous);
}

void CLLocationManager::requestAuthorization(CLAuthorizationStatus granted)
{
    auto& s = locationState();
    OutsideApps::record("location", "requestAuthorization", {{"status", s.status}});
    // Only a not-determined status asks. The state starts as AuthorizedWhenInUse, so a request
    // does nothing until a test sets NotDetermined.
    if (s.status != kCLAuthorizationStatusNotDetermined)
        return;
    simulateAuthorizationStatus(s.permissionAnswer ? granted : kCLAuthorizationStatusDenied);
}

void CLLocationManager::requestWhenInUseAuthorization()
{
    requestAuthorization(kCLAuthorizationStatusAuthorizedWhenInUse);
}

void CLLocationManager::requestAlwaysAuthorization()
{
    requestAuthorization(kCLAuthorizationStatusAuthorizedAlways);
}

CLAuthorizationStatus CLLocationManager::authorizationStatus()
{
    return locationState().status;
}

bool CLLocationManager::locationServicesEnabled()
{
    return true;
}

void CLLocationManager::simulatePosition(std::optional<CLLocationCoordinate2D> position)
{
    locationState().position = position;
    for (auto& manager : liveManagers())
        if (manager->updating_)
            manager->scheduleFix();
}

std::optional<CLLocationCoordinate2D> CLLocationManager::simulatedPosition()
{
    return locationState().position;
}

void CLLocationManager::simulateAuthorizationStatus(CLAuthorizationStatus status)
{
    locationState().status = status;
    for (auto& manager : liveManagers()) {
        // The change is told on the main run loop, as the system does.
        RunLoop::main().post([weak = std::weak_ptr<CLLocationManager>(manager), status] {
            auto self = weak.lock();
            auto delegate = self ? self->delegate_.lock() : nullptr;
            if (delegate)
                delegate->didChangeAuthorizationStatus(*self, status);
        });
        if (manager->updating_)
            manager->scheduleFix();
    }
}

void CLLocationManager::simulatePermissionAnswer(bool allow)
{
    locationState().permissionAnswer = allow;
}
