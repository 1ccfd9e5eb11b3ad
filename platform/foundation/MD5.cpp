/*
 * Computes MD5 digests through OpenSSL's one-shot EVP_Digest and spells each digest byte as two
 * lower-case hexadecimal digits, high half first.
 */
#include "platform/foundation/MD5.h"

#include <memory>
#include <openssl/evp.h>

namespace platform {

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest yields an empty string rather than partial digits.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return {};
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string md5Hex(const NSData& bytes)
{
    return md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
