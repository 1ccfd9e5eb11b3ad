#pragma once
// Whether a host can be reached and over which network: 0 not reachable, 1 through the
// mobile network, 2 through Wi-Fi. The device's connection is simulated: Wi-Fi at first;
// tests and the host set it, for the whole device or for one host.
#include <memory>
#include <string>

enum NetworkStatus {
    NotReachable = 0,
    ReachableViaWWAN = 1,
    ReachableViaWiFi = 2,
};

class Reachability {
public:
    static std::shared_ptr<Reachability> reachabilityWithHostName(const std::string& hostName);
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();

    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NotReachable; }
    const std::string& hostName() const { return hostName_; }

    // The simulated device: its connection, and a host that answers otherwise.
    static void setNetworkStatus(NetworkStatus status);
    static NetworkStatus networkStatus();
    static void setHostStatus(const std::string& hostName, NetworkStatus status);

    explicit Reachability(std::string hostName) : hostName_(std::move(hostName)) {}

private:
    std::string hostName_;  // empty: the internet connection as a whole
};
