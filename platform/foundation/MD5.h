#pragma once
// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits.
#include "platform/foundation/NSData.h"

#include <string>
#include <string_view>

namespace platform {
std::string md5Hex(const NSData& bytes);
std::string md5Hex(std::string_view bytes);
}  // namespace platform
