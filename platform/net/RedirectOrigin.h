#pragma once
// Whether a redirect leaves the origin (scheme, host and port) of the address it answers.
// The target is read by libcurl's own parser, with the flags libcurl follows a Location
// with, so that the origin checked is the one libcurl would connect to.
#include <string>

namespace platform {

// True when `location` (absolute, scheme-relative or relative), resolved against `from`,
// has the scheme, host and port of `from` (a port left out is the scheme's own). False
// when either cannot be read: a redirect nobody can place is not followed.
bool redirectStaysInOrigin(const std::string& from, const std::string& location);

}  // namespace platform
