#include "src/catalogue/home/AdClickLog.h"

#include "platform/foundation/Json.h"
#include "src/core/ServiceRequest.h"

namespace AdClickLog {

void send(UIViewController* controller, const std::string& keyValue)
{
    // The log is sent even when the page closes at once: nothing waits for its answer.
    sendServiceRequest(controller, ServiceRequest::of(kRequestAdLog), Json{{"keyValue", keyValue}}, nullptr);
}

}  // namespace AdClickLog
