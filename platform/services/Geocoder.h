#pragma once
// The map service's geocoding client: one address per search, answered on the main run
// loop with the positions found (none for an unknown address) or with a failure (no valid
// key registered with MapServices, no network, or a failure the test or host simulates).
// The simulated service answers from the Gazetteer.
#include "platform/foundation/NSError.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MapGeoPoint {
    double latitude = 0;
    double longitude = 0;
};

struct GeocodeSearchRequest {
    std::string address;
    std::string city;  // optional: limits the search to one city
};

struct Geocode {
    std::string formattedAddress;
    std::string province;
    std::string city;
    std::string district;
    std::string level;  // "门牌号" for a street address, "市" for a city's centre
    MapGeoPoint location;
};

struct GeocodeSearchResponse {
    int count = 0;
    std::vector<Geocode> geocodes;
};

class GeocodeSearchDelegate {
public:
    virtual ~GeocodeSearchDelegate() = default;
    virtual void onGeocodeSearchDone(const GeocodeSearchRequest& request, const GeocodeSearchResponse& response) {}
    virtual void didFailWithError(const GeocodeSearchRequest& request, const NSError& error) {}
};

class Geocoder : public std::enable_shared_from_this<Geocoder> {
public:
    static std::shared_ptr<Geocoder> create() { return std::make_shared<Geocoder>(); }

    void setDelegate(std::weak_ptr<GeocodeSearchDelegate> delegate) { delegate_ = std::move(delegate); }
    // Starts a search; the answer reaches the delegate while this client lives.
    void geocodeSearch(const GeocodeSearchRequest& request);

    // Every search fails with `error` while it is set (tests, the host); none to stop.
    static void simulateFailure(std::optional<NSError> error);

private:
    std::weak_ptr<GeocodeSearchDelegate> delegate_;
};
