#pragma once
// The places the simulated map and location services know: cities with their centres,
// street addresses with their positions, and where the simulated device stands at first
// ("device"), read from the bundle's resources/gazetteer.json. Geocoding and reverse
// geocoding answer from here; tests add places of their own.
#include <optional>
#include <string>
#include <vector>

struct GazetteerPlace {
    std::string name;      // the city's short name ("呼和浩特") or the full address
    std::string city;      // "呼和浩特市"
    std::string district;  // "新城区"; empty for a city
    std::string province;  // "内蒙古自治区"
    double latitude = 0;
    double longitude = 0;
};

class Gazetteer {
public:
    // Reads another gazetteer in place of the bundle's; false (and nothing known) when it
    // cannot be read. OutsideApps::reset() goes back to the bundle's.
    static bool load(const std::string& path);
    static std::string defaultPath();
    static void addAddress(const GazetteerPlace& place);

    // The address itself when known; otherwise the centre of the city whose name the
    // address holds (the longest such name); none when it names no known place.
    static std::optional<GazetteerPlace> geocode(const std::string& address);
    // The city nearest to the position, when its centre lies within `withinKm`.
    static std::optional<GazetteerPlace> nearestCity(double latitude, double longitude, double withinKm = 100);
    // The address nearest to the position, when within `withinKm`.
    static std::optional<GazetteerPlace> nearestAddress(double latitude, double longitude, double withinKm);

    // Where the simulated device stands until told otherwise; none when the gazetteer
    // does not say (the device then has no fix).
    static std::optional<GazetteerPlace> devicePlace();

    static const std::vector<GazetteerPlace>& cities();
    static const std::vector<GazetteerPlace>& addresses();
};

namespace platform {
// Great-circle distance in metres.
double distanceInMetres(double latitude1, double longitude1, double latitude2, double longitude2);
}  // namespace platform
