#pragma once
// Access tokens that the simulated QQ and Weibo services hand out at a log-in, and that
// their open APIs accept until revoked by a log-out.
#include <string>

namespace platform {

std::string issueSimulatedToken(const std::string& service);
bool isSimulatedToken(const std::string& service, const std::string& token);
void revokeSimulatedToken(const std::string& service, const std::string& token);

}  // namespace platform
