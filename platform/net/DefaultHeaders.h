#pragma once
// The fields the application's HTTP client sends with every request: the user's
// languages and who is asking. Pure functions of what they are given; the caller
// takes the inputs from the bundle, the device profile and the main screen.
#include "platform/net/HttpHeaders.h"

#include <string>
#include <vector>

struct ClientIdentity {
    std::string executableName;  // else bundleIdentifier
    std::string bundleIdentifier;
    std::string shortVersion;  // "CFBundleShortVersionString", else bundleVersion
    std::string bundleVersion;
    std::string model;          // "iPhone"
    std::string systemVersion;  // "8.4"
    double scale = 2;
    std::vector<std::string> preferredLanguages;
};

// "zh-Hans;q=1, en;q=0.9": weights fall by 0.1 from 1; the list ends after weight 0.5
// (six languages at most). Empty for no languages.
std::string acceptLanguageValue(const std::vector<std::string>& preferredLanguages);

// "Moravi/1.0 (iPhone; iOS 8.4; Scale/2.00)", in ASCII letters only.
std::string userAgentValue(const ClientIdentity& identity);

// Latin letters for any script, accents dropped, and whatever is still not ASCII removed.
std::string asciiTransliteration(const std::string& text);

// "Accept-Language" and "User-Agent", in that order.
HttpHeaders defaultHeaders(const ClientIdentity& identity);
