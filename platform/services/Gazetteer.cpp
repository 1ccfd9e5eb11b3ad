/*
 * Keeps the known places in one shared Places value, filled from a JSON file the first time any
 * query runs, or when load names a file. Forward lookups match a stored address exactly, then fall
 * back to the longest city name found in the text. Reverse lookups pick the nearest place within a
 * radius by great-circle distance.
 */
#include "platform/services/Gazetteer.h"

#include "platform/foundation/InstalledData.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/services/ServiceState.h"

#include <cmath>
#include <numbers>

namespace {

struct Places {
    bool loaded = false;
    std::vector<GazetteerPlace> cities;
    std::vector<GazetteerPlace> addresses;
    std::optional<GazetteerPlace> device;
};

Places& places()
{
    return platform::serviceState<Places>();
}

// An entry counts only with a string under nameKey and numeric latitude and longitude; city,
// district and province fall back to empty strings when absent or not strings.
std::optional<GazetteerPlace> readPlace(const Json& entry, const char* nameKey)
{
    if (!entry.is_object() || !entry.contains(nameKey) || !entry[nameKey].is_string() || !entry.contains("latitude") ||
        !entry["latitude"].is_number() || !entry.contains("longitude") || !entry["longitude"].is_number())
        return std::nullopt;
    auto text = [&](const char* key) {
        return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : std::string{};
    };
    return GazetteerPlace{entry[nameKey].get<std::string>(), text("city"), text("district"), text("province"),
        entry["latitude"].get<double>(), entry["longitude"].get<double>()};
}

bool readPlaces(const std::string& path, Places& into)
{
    // Clearing first means a reload also drops addresses added by addAddress. Setting loaded
    // before the read keeps loaded() from reading again after a failure, so a failed read leaves
    // nothing known.
    into = Places{};
    into.loaded = true;
    auto bytes = platform::dataWithContentsOfFile(path);
    // A missing file gives a null value, and bad text does not throw here because exceptions are
    // off in this parse call, so both cases reach the object check below.
    Json root = bytes ? Json::parse(bytes->begin(), bytes->end(), nullptr, false) : Json();
    if (!root.is_object()) {
        platform::logLine("gazetteer: cannot read " + path);
        return false;
    }
    if (root.contains("device"))
        into.device = readPlace(root["device"], "name");
    for (const char* list : {"cities", "addresses"}) {
        if (!root.contains(list) || !root[list].is_array())
            continue;
        for (const auto& entry : root[list]) {
            // Cities name themselves under "name" and addresses under "address"; invalid entries
            // are skipped one by one, and duplicates are kept.
            auto place = readPlace(entry, list == std::string("cities") ? "name" : "address");
            if (place)
                (list == std::string("cities") ? into.cities : into.addresses).push_back(*place);
        }
    }
    return true;
}

Places& loaded()
{
    auto& p = places();
    if (!p.loaded)
        readPlaces(Gazetteer::defaultPath(), p);
    return p;
}

std::optional<GazetteerPlace> nearest(
    const std::vector<GazetteerPlace>& list, double latitude, double longitude, double withinKm)
{
    std::optional<GazetteerPlace> best;
    // The radius is the starting bound, so with withinKm 100 only places at most 100000 m away
    // qualify, and a negative radius finds nothing.
    double bestMetres = withinKm * 1000;
    for (const auto& place : list) {
        double metres = platform::distanceInMetres(latitude, longitude, place.latitude, place.longitude);
        // Using <= lets a later place at the same distance replace an earlier one, and a place
        // exactly on the radius still counts.
        if (metres <= bestMetres) {
            bestMetres = metres;
            best = place;
        }
    }
    return best;
}

}  // namespace

double platform::distanceInMetres(double latitude1, double longitude1, double latitude2, double longitude2)
{
    // Haversine formula on a sphere of mean radius 6371 km: one degree of latitude along a
    // meridian comes out near 111195 m.
    constexpr double earthRadius = 6'371'000;
    constexpr double toRadians = std::numbers::pi / 180;
    double dLat = (latitude2 - latitude1) * toRadians;
    double dLon = (longitude2 - longitude1) * toRadians;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(latitude1 * toRadians) * std::cos(latitude2 * toRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * earthRadius * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

bool Gazetteer::load(const std::string& path)
{
    return readPlaces(path, places());
}

std::string Gazetteer::defaultPath()
{
    return platform::defaultResourceFolder() + "/gazetteer.json";
}

void Gazetteer::addAddress(const GazetteerPlace& place)
{
    // Loading first matters: a lazy load after this push would reset the state and lose the added
    // address.
    loaded().addresses.push_back(place);
}

std::optional<GazetteerPlace> Gazetteer::geocode(const std::string& address)
{
    const auto& p = loaded();
    // Without this check the empty string would be found in every city name.
    if (address.empty())
        return std::nullopt;
    for (const auto& place : p.addresses)
        if (place.name == address)
            return place;
    std::optional<GazetteerPlace> city;
    // Strict > keeps the earlier of two equally long names, while text holding both "AB" and "A"
    // resolves to "AB".
    for (const auto& place : p.cities)
        if (address.find(place.name) != std::string::npos && (!city || place.name.size() > city->name.size()))
            city = place;
    return city;
}

std::optional<GazetteerPlace> Gazetteer::nearestCity(double latitude, double longitude, double withinKm)
{
    return nearest(loaded().cities, latitude, longitude, withinKm);
}

std::optional<GazetteerPlace> Gazetteer::nearestAddress(double latitude, double longitude, double withinKm)
{
    return nearest(loaded().addresses, latitude, longitude, withinKm);
}

std::optional<GazetteerPlace> Gazetteer::devicePlace()
{
    return loaded().device;
}

const std::vector<GazetteerPlace>& Gazetteer::cities()
{
    return loaded().cities;
}

const std::vector<GazetteerPlace>& Gazetteer::addresses()
{
    return loaded().addresses;
}
