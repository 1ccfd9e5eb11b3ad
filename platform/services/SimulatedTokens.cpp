/*
 * Issues random tokens per service and remembers each (service, token) pair in the reset-aware
 * service state. A token checks valid only for the service that issued it, and only until it is
 * revoked or the state is reset.
 */
#include "platform/services/SimulatedTokens.h"

#include "platform/services/ServiceState.h"

#include <random>
#include <set>
#include <utility>

namespace platform {

namespace {
struct TokenState {
    std::set<std::pair<std::string, std::string>> valid;  // (service, token)
};
TokenState& tokenState()
{
    return serviceState<TokenState>();
}
}  // namespace

std::string issueSimulatedToken(const std::string& service)
{
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    // Weibo tokens start with "2.00" followed by 28 hex digits; other services get 32 hex digits.
    std::string token = service == "weibo" ? "2.00" : "";
    while (token.size() < 32)
        token += digits[random() % 16];
    tokenState().valid.emplace(service, token);
    return token;
}

bool isSimulatedToken(const std::string& service, const std::string& token)
{
    return tokenState().valid.count({service, token}) > 0;
}

void revokeSimulatedToken(const std::string& service, const std::string& token)
{
    tokenState().valid.erase({service, token});
}

}  // namespace platform
