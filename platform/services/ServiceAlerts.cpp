#include "platform/services/ServiceAlerts.h"

#include "platform/services/ServiceState.h"

namespace {
struct AlertState {
    std::function<void(const ServiceAlert&)> presenter;
    std::vector<ServiceAlert> shown;
};
AlertState& state()
{
    return platform::serviceState<AlertState>();
}
}  // namespace

void ServiceAlerts::setPresenter(std::function<void(const ServiceAlert&)> presenter)
{
    state().presenter = std::move(presenter);
}

void ServiceAlerts::show(const ServiceAlert& alert)
{
    state().shown.push_back(alert);
    if (auto presenter = state().presenter)
        presenter(alert);
}

const std::vector<ServiceAlert>& ServiceAlerts::shown()
{
    return state().shown;
}
