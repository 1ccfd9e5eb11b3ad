#include "platform/services/MapServices.h"

#include "platform/services/KeyForm.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceState.h"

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
    return platform::hasKeyForm(mapState().apiKey, "", 32, platform::lowerHexDigits);
}
