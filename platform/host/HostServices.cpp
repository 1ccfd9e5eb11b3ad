/*
 * connectServices clears OutsideApps before the bridge wires it. disconnectServices drops the URL
 * opener and the alert presenter, then clears OutsideApps again.
 */
#include "platform/host/HostServices.h"

#include "platform/services/ApplicationBridge.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceAlerts.h"

namespace platform {

void connectServices()
{
    OutsideApps::reset();
    connectServicesToApplication();
}

void disconnectServices()
{
    OutsideApps::setUrlOpener(nullptr);
    ServiceAlerts::setPresenter(nullptr);
    OutsideApps::reset();
}

}  // namespace platform
