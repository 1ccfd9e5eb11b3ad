/*
 * Simulates reachability from one shared state: a device-wide status, Wi-Fi at first, plus
 * per-host overrides keyed by host name.
 */
#include "platform/services/Reachability.h"

#include "platform/services/ServiceState.h"

#include <map>

namespace {
struct NetworkState {
    NetworkStatus device = ReachableViaWiFi;
    std::map<std::string, NetworkStatus> hosts;
};
NetworkState& networkState()
{
    return platform::serviceState<NetworkState>();
}
}  // namespace

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(const std::string& hostName)
{
    return std::make_shared<Reachability>(hostName);
}

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection()
{
    return std::make_shared<Reachability>(std::string{});
}

NetworkStatus Reachability::currentReachabilityStatus() const
{
    const auto& s = networkState();
    if (s.device == NotReachable)
        return NotReachable;  // no host is reached without a connection
    // A host without an override follows the device status. An override applies only while the
    // device is connected, so a host set to Wi-Fi on a disconnected device still reads
    // NotReachable. The empty name used for the internet connection can be overridden like any
    // host.
    auto host = s.hosts.find(hostName_);
    return host == s.hosts.end() ? s.device : host->second;
}

void Reachability::setNetworkStatus(NetworkStatus status)
{
    networkState().device = status;
}

NetworkStatus Reachability::networkStatus()
{
    return networkState().device;
}

void Reachability::setHostStatus(const std::string& hostName, NetworkStatus status)
{
    networkState().hosts[hostName] = status;
}
