/*
 * Records each alert, in order, then passes it to the presenter if one is installed; the list and
 * the presenter live in service state, so a service reset clears both.
 */
#include "platform/services/ServiceAlerts.h"

#include "platform/services/ServiceState.h"

namespace {
struct AlertState {
    std::function<void(const ServiceAlert&)> presenter;
    std::vector<ServiceAlert> shown;
};
AlertState& alertState()
{
    return platform::serviceState<AlertState>();
}
}  // namespace

void ServiceAlerts::setPresenter(std::function<void(const ServiceAlert&)> presenter)
{
    alertState().presenter = std::move(presenter);
}

void ServiceAlerts::show(const ServiceAlert& alert)
{
    alertState().shown.push_back(alert);
    if (auto presenter = alertState().presenter)
        presenter(alert);
}

const std::vector<ServiceAlert>& ServiceAlerts::shown()
{
    return alertState().shown;
}
