#pragma once
// An error as the platform reports it: a domain, a code and a readable description.
#include "platform/foundation/Json.h"

#include <string>

struct NSError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
    Json userInfo = Json::object();
};
