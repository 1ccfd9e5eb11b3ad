#include "platform/foundation/NSUUID.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>

#include <sys/random.h>

namespace platform {

namespace {

// The kernel's generator, straight: a cryptographic library's generator would cost the
// first launch (which makes the device's identifier) its whole start-up for 16 bytes.
bool fillFromKernel(std::array<std::uint8_t, 16>& bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno != EINTR)
            return false;
        filled += got > 0 ? std::size_t(got) : 0;
    }
    return true;
}

}  // namespace

std::string newUUIDString()
{
    std::array<std::uint8_t, 16> bytes{};
    if (!fillFromKernel(bytes)) {
        std::random_device device;  // no getrandom: the library's source
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 15];
    }
    return text;
}

}  // namespace platform
