#pragma once
// The maker's customer-service contacts: a telephone number (eleven digits), a QQ number
// and a WeChat account. They are settings of the application, read from the bundle's
// Info.plist ("CustomerServiceTelephone", "CustomerServiceQQ", "CustomerServiceWeChat"),
// so that a release changes them without touching code.
#include <string>

struct CustomerServiceContacts {
    std::string telephone;
    std::string qq;
    std::string weChat;

    // The main bundle's settings; a missing or malformed one is the empty text.
    static CustomerServiceContacts fromBundle();

    // Eleven digits shown as "3 - 4 - 4" ("139 - 0471 - 7000"); any other number as it is.
    std::string displayedTelephone() const;
    // "tel://" and the number's digits; empty when the number has no digit.
    std::string telephoneURL() const;
};
