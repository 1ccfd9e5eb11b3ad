/*
 * Reports an ad click to the server as a kRequestAdLog request that carries keyValue and is
 * attached to controller. Both the request's path and its overlay flag come from Records. The
 * answer is ignored.
 */
#include "src/catalogue/AdClickLog.h"

#include "platform/foundation/Json.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/ZrServiceDataCentre.h"

namespace AdClickLog {

void send(UIViewController* controller, const std::string& keyValue)
{
    ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict(Records::requestPath(kRequestAdLog),
        Json{{"keyValue", keyValue}}, Records::requestShowsOverlay(kRequestAdLog), controller, kRequestAdLog,
        [](bool, const ServiceAnswer&, int, const std::string&) {});
}

}  // namespace AdClickLog
