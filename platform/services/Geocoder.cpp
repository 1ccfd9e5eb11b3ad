/*
 * Answers geocode searches from the Gazetteer on the main run loop, reporting to the client's
 * delegate. Each search is recorded with OutsideApps at once, but the failure checks and the
 * lookup run only when the posted task executes. A failure set through simulateFailure is shared
 * by every Geocoder.
 */
#include "platform/services/Geocoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/MapServices.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceState.h"

namespace {

struct GeocoderState {
    std::optional<NSError> failure;
};

GeocoderState& geocoderState()
{
    return platform::serviceState<GeocoderState>();
}

std::optional<NSError> failureFor(const GeocodeSearchRequest& request)
{
    // Checks run in this order, so a simulated failure or a missing key wins over an empty
    // address.
    if (geocoderState().failure)
        return geocoderState().failure;
    if (!MapServices::sharedServices().hasValidKey())
        return NSError{"MapSearchErrorDomain", 1002, "INVALID_USER_KEY"};
    if (!Reachability::reachabilityWithHostName("restapi.map.example")->isReachable())
        return NSError{"NSURLErrorDomain", -1009, "The Internet connection appears to be offline."};
    if (request.address.empty())
        return NSError{"MapSearchErrorDomain", 1800, "INVALID_PARAMS: address"};
    return std::nullopt;
}

GeocodeSearchResponse searchPlaces(const GeocodeSearchRequest& request)
{
    GeocodeSearchResponse response;
    auto place = Gazetteer::geocode(request.address);
    // The city filter matches by substring, so a request city of "呼和浩特" accepts a place whose city
    // is "呼和浩特市".
    if (place && (request.city.empty() || place->city.find(request.city) != std::string::npos)) {
        // A place with a district is a street address and keeps its full name, while a city centre
        // reports its city name; at most one geocode results, so count is 0 or 1.
        const bool street = !place->district.empty();
        response.geocodes.push_back(Geocode{street ? place->name : place->city, place->province, place->city,
            place->district, street ? "门牌号" : "市", MapGeoPoint{place->latitude, place->longitude}});
    }
    response.count = static_cast<int>(response.geocodes.size());
    return response;
}

}  // namespace

void Geocoder::geocodeSearch(const GeocodeSearchRequest& request)
{
    OutsideApps::record("map", "geocodeSearch", {{"address", request.address}, {"city", request.city}});
    // The task holds only a weak reference and a copy of the request, so a Geocoder released
    // before the run loop gets there answers nobody. The delegate is read at that point too.
    RunLoop::main().post([weakSelf = weak_from_this(), request] {
        auto self = weakSelf.lock();
        auto delegate = self ? self->delegate_.lock() : nullptr;
        if (!delegate)
            return;
        if (auto error = failureFor(request))
            delegate->didFailWithError(request, *error);
        else
            delegate->onGeocodeSearchDone(request, searchPlaces(request));
    });
}

void Geocoder::simulateFailure(std::optional<NSError> error)
{
    geocoderState().failure = std::move(error);
}
