#include "platform/services/MapServices.h"

#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceState.h"

#include <regex>

namespace {
struct MapState {
    std::string apiKey;
};
MapState& mapState()
{
    return platform::serviceState<MapState>();
}
}  // namespace

MapServices& MapServices::sharedServices()
{
    static MapServices shared;
    return shared;
}

void MapServices::setApiKey(const std::string& apiKey)
{
    mapState().apiKey = apiKey;
    // The key is a credential: the record says only whether it has the service's form.
    OutsideApps::record("map", "setApiKey", {{"valid", hasValidKey()}});
}

std::string MapServices::apiKey() const
{
    return mapState().apiKey;
}

bool MapServices::hasValidKey() const
{
    static const std::regex form("[0-9a-f]{32}");
    return std::regex_match(mapState().apiKey, form);
}
