#pragma once
// Reverse geocoding: a position to the placemark of its place, whose addressDictionary
// holds "City", "State", "Country" ... The completion runs on the main run loop with the
// placemarks, or with an error (no place near, no network, a simulated failure).
#include "platform/foundation/Json.h"
#include "platform/foundation/LifeToken.h"
#include "platform/foundation/NSError.h"
#include "platform/services/CLLocation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CLPlacemark {
public:
    CLPlacemark(std::shared_ptr<CLLocation> location, Json addressDictionary)
        : location_(std::move(location)), addressDictionary_(std::move(addressDictionary))
    {
    }
    const std::shared_ptr<CLLocation>& location() const { return location_; }
    // "City", "State", "SubLocality", "Street", "Name", "Country", "CountryCode",
    // "FormattedAddressLines".
    const Json& addressDictionary() const { return addressDictionary_; }
    std::string locality() const { return text("City"); }
    std::string administrativeArea() const { return text("State"); }
    std::string subLocality() const { return text("SubLocality"); }
    std::string name() const { return text("Name"); }
    std::string country() const { return text("Country"); }

private:
    std::string text(const char* key) const
    {
        auto found = addressDictionary_.find(key);
        return found != addressDictionary_.end() && found->is_string() ? found->get<std::string>() : std::string{};
    }
    std::shared_ptr<CLLocation> location_;
    Json addressDictionary_;
};

class CLGeocoder : public std::enable_shared_from_this<CLGeocoder> {
public:
    using CompletionHandler = std::function<void(
        const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>& error)>;

    static std::shared_ptr<CLGeocoder> create() { return std::make_shared<CLGeocoder>(); }

    // The completion runs even when this geocoder is released before the answer (the
    // system keeps the request), unless cancelled.
    void reverseGeocodeLocation(const std::shared_ptr<CLLocation>& location, CompletionHandler completion);
    void cancelGeocode();
    bool isGeocoding() const { return pending_ > 0; }

    // Every reverse geocoding fails with `error` while it is set; none to stop.
    static void simulateFailure(std::optional<NSError> error);

private:
    int pending_ = 0;
    // Cancelling voids the answers still queued. The queued answers share the token, so
    // releasing the geocoder does not void them.
    std::shared_ptr<platform::LifeToken> requests_ = std::make_shared<platform::LifeToken>();
};
