/*
 * Stores passwords as a PBKDF2-HMAC-SHA256 hash over a fresh 16-byte random salt, and tokens as 16
 * random bytes whose SHA-256 is what is stored, every value written as lowercase hexadecimal. Any
 * OpenSSL failure throws std::runtime_error rather than returning a partial value.
 */
#include "demo/Credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace demo {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Enough to make guessing slow, little enough for the tests' many log-ins.
constexpr int kIterations = 10000;

// Writes each byte as two digits, high half first, so 0xA7 becomes "a7" and the text is twice the
// byte count.
std::string hex(const unsigned char* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

template <std::size_t N>
std::array<unsigned char, N> randomBytes()
{
    std::array<unsigned char, N> bytes{};
    // RAND_bytes reports success only by returning 1.
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1)
        throw std::runtime_error("OpenSSL cannot make random bytes");
    return bytes;
}

// The salt enters PBKDF2 as its hexadecimal text, not its raw bytes, so checking a password must
// pass the stored hexadecimal salt unchanged.
std::string derive(const std::string& password, const std::string& salt)
{
    std::array<unsigned char, kHashBytes> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
            reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), kIterations,
            EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("OpenSSL cannot hash a password");
    return hex(hash.data(), hash.size());
}

}  // namespace

PasswordHash hashPassword(const std::string& password)
{
    auto salt = randomBytes<kSaltBytes>();
    PasswordHash stored;
    stored.salt = hex(salt.data(), salt.size());
    stored.hash = derive(password, stored.salt);
    return stored;
}

bool passwordMatches(const std::string& password, const PasswordHash& stored)
{
    // A record with no salt or no hash matches no password, and no hash is computed for it.
    if (stored.salt.empty() || stored.hash.empty())
        return false;
    std::string hash = derive(password, stored.salt);
    // CRYPTO_memcmp compares without stopping at the first difference; the lengths are checked
    // first because it compares only the given length.
    return hash.size() == stored.hash.size() && CRYPTO_memcmp(hash.data(), stored.hash.data(), hash.size()) == 0;
}

std::string newToken()
{
    auto bytes = randomBytes<16>();
    return hex(bytes.data(), bytes.size());
}

std::string tokenHash(const std::string& token)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("OpenSSL cannot hash a token");
    // For SHA-256, size comes back as 32, giving 64 digits.
    return hex(digest.data(), size);
}

}  // namespace demo
