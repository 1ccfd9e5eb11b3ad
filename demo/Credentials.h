#pragma once
// What the demo keeps of a password (a salted, stretched hash, never the password) and
// of the tokens it hands out (a hash), all from OpenSSL.
#include <string>

namespace demo {

struct PasswordHash {
    std::string salt;  // hexadecimal
    std::string hash;  // hexadecimal
};

// A fresh salt each time: two accounts with one password store different hashes.
PasswordHash hashPassword(const std::string& password);
bool passwordMatches(const std::string& password, const PasswordHash& stored);

// 32 hexadecimal digits. Throws std::runtime_error when OpenSSL has no randomness.
std::string newToken();

// What is kept of a token: its SHA-256 in hexadecimal. A token holds 128 random bits, so
// no salt or stretching is needed to keep a copied hash from leading back to it.
std::string tokenHash(const std::string& token);

}  // namespace demo
