#pragma once
// LoginState: whether this device is logged in. The state lives in two stores that
// cannot change together: "isLogin" and "userName" in user defaults, the token and the
// kept password in the keychain. The process may die between any two writes, so the
// log-in and the log-out write in an order that leaves nothing a launch cannot read
// rightly, and the launch (`settle`) makes the two agree:
// - "isLogin" is written last on a log-in and first on a log-out, each time straight
//   to disk; a log-in over another account first writes the log-out;
// - at launch a token without "isLogin" YES is an interrupted log-in or log-out and is
//   cleared, and "isLogin" YES without a token is no log-in; nor is one with a token no
//   request header can carry (every request would fail), which is logged out.
// So after any crash the device is logged in with a matching name and token, or logged
// out with no token sent. Main thread only.
#include <string>

namespace LoginState {

// Logged in: the user name, the kept password (the empty text when none was typed) and
// the token.
void logIn(const std::string& userName, const std::string& keptPassword, const std::string& token);

// Logged out: isLogin NO and the empty token. The user name and kept password stay.
void logOut();

// Makes the stored state one of the two above; the application's launch calls it.
void settle();

}  // namespace LoginState
