/*
 * Answers reverse geocoding from the gazetteer, asynchronously: each call is posted to the main
 * run loop and counted in pending_ until it runs. The posted task checks, in order, cancellation,
 * a simulated failure, reachability and a city within 100 km. It then adds the nearest address
 * within 0.5 km if that address lies in the same city, and builds the dictionary with addressOf.
 * The simulated failure is static, so it applies to every geocoder.
 */
#include "platform/services/CLGeocoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/Gazetteer.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceState.h"

namespace {

constexpr double cityRadiusKm = 100;    // a position this close to a city's centre is in it
constexpr double streetRadiusKm = 0.5;  // and this close to a known address is at it

struct ReverseGeocodingState {
    std::optional<NSError> failure;
};

ReverseGeocodingState& reverseGeocodingState()
{
    return platform::serviceState<ReverseGeocodingState>();
}

Json addressOf(const GazetteerPlace& city, const std::optional<GazetteerPlace>& street)
{
    Json address{{"Country", "中国"}, {"CountryCode", "CN"}, {"State", city.province}, {"City", city.city}};
    std::string name = city.city;
    if (street) {
        address["SubLocality"] = street->district;
        // The part of the address after the city and the district: the street and number.
        std::string rest = street->name;
        // The city prefix is cut first, then the district. "XY12 Road" with city "X" and district
        // "Y" leaves "12 Road", and a name that starts with neither is kept whole.
        for (const auto& prefix : {street->city, street->district})
            if (!prefix.empty() && rest.rfind(prefix, 0) == 0)
                rest = rest.substr(prefix.size());
        address["Street"] = rest;
        name = rest;
    }
    address["Name"] = name;
    address["FormattedAddressLines"] = Json::array(
        {"中国" + city.province + city.city + (street ? street->district + address["Street"].get<std::string>() : "")});
    return address;
}

}  // namespace

void CLGeocoder::reverseGeocodeLocation(const std::shared_ptr<CLLocation>& location, CompletionHandler completion)
{
    const auto coordinate = location ? location->coordinate() : CLLocationCoordinate2D{};
    OutsideApps::record(
        "location", "reverseGeocodeLocation", {{"latitude", coordinate.latitude}, {"longitude", coordinate.longitude}});
    ++pending_;
    RunLoop::main().post(
        [weakSelf = weak_from_this(), requests = requests_, guard = requests_->guard(), location, completion] {
            // pending_ drops only while the geocoder lives; a released geocoder has nothing left
            // to count.
            if (auto self = weakSelf.lock())
                --self->pending_;
            if (guard.expired()) {
                if (completion)
                    completion({}, NSError{"kCLErrorDomain", kCLErrorGeocodeCanceled, "cancelled"});
                return;
            }
            if (!completion)
                return;
            if (reverseGeocodingState().failure)
                return completion({}, *reverseGeocodingState().failure);
            if (!Reachability::reachabilityForInternetConnection()->isReachable())
                return completion({}, NSError{"kCLErrorDomain", kCLErrorNetwork, "the network is unavailable"});
            auto c = location ? location->coordinate() : CLLocationCoordinate2D{};
            auto city = location ? Gazetteer::nearestCity(c.latitude, c.longitude, cityRadiusKm) : std::nullopt;
            if (!city)
                return completion({}, NSError{"kCLErrorDomain", kCLErrorGeocodeFoundNoResult, "no place found"});
            auto street = Gazetteer::nearestAddress(c.latitude, c.longitude, streetRadiusKm);
            // An address across a city border is ignored, so Street and SubLocality never
            // contradict City.
            if (street && street->city != city->city)
                street.reset();
            completion({std::make_shared<CLPlacemark>(location, addressOf(*city, street))}, std::nullopt);
        });
}

void CLGeocoder::cancelGeocode()
{
    requests_->reset();
}

void CLGeocoder::simulateFailure(std::optional<NSError> error)
{
    reverseGeocodingState().failure = std::move(error);
}
