#pragma once
// Random (version 4) UUIDs in the platform's text form: 36 characters, upper-case
// hexadecimal in groups of 8-4-4-4-12 joined by "-" (CFUUIDCreateString).
#include <string>

namespace platform {
std::string newUUIDString();
}  // namespace platform
