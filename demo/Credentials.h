#pragma once
// What the demo keeps of a password (a salted, stretched hash, never the password) and
// the tokens it hands out, both from OpenSSL's random generator.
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

}  // namespace demo
