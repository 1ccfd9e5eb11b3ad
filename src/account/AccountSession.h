#pragma once
// The account's state on this device, as the log-in, registration, social log-in and
// password screens change it: what they send as the device, the token they accept from
// an answer, and the log-in and log-out themselves (kept by WyConfig; the token and the
// kept password are secrets there).
#include "src/core/ServiceAnswer.h"

#include "platform/services/TencentOAuth.h"

#include <memory>
#include <optional>
#include <string>

namespace AccountSession {

// The device identifier stored under "uduuid", sent as "imei"; the empty text when none
// is stored.
std::string deviceIdentifier();

// The new token of a log-in, registration or social log-in answer: the response's header
// field "X-AUTH-TOKEN" (its name in any letter case) when it is a non-empty text that a
// request's header can carry again. None for every other answer, a decoded body among
// them, whatever keys it holds.
std::optional<std::string> tokenOf(const ServiceAnswer& answer);

// Logged in: isLogin YES, the user name, the kept password (the empty text when none was
// typed) and the token.
void signIn(const std::string& userName, const std::string& keptPassword, const std::string& token);

// Logged out after the password changed: isLogin NO, the empty token, the kept password
// of the old one gone; then out of QQ (a new authorisation object, `qqDelegate` its
// delegate) and out of Weibo with the stored Weibo token.
void signOutAfterPasswordChange(std::weak_ptr<TencentSessionDelegate> qqDelegate);

}  // namespace AccountSession
