#pragma once
// The sample data of the demo back-end: one JSON file per kind of record in a folder
// (cities, products, posters, consts, vendors, prizes, users, userInfos, messages), each
// holding an array of records keyed by the protocol's field names. Static files (images
// and pages) sit below the folder's "www".
#include "platform/foundation/Json.h"

#include <string>

namespace demo {

struct DemoData {
    Json cities = Json::array();
    Json products = Json::array();
    Json posters = Json::array();
    Json consts = Json::array();
    Json vendors = Json::array();
    Json prizes = Json::array();
    Json users = Json::array();
    Json userInfos = Json::array();
    Json messages = Json::array();
};

// The installed copy's folder (share/moravi/demo-data beside the program's bin), else
// the source tree's.
std::string defaultDataDir();

// The folder's static files (images and pages).
std::string staticDir(const std::string& dataDir);

// Reads every file; throws std::runtime_error naming the file that is missing, is not
// JSON or does not hold an array.
DemoData loadDemoData(const std::string& dataDir);

}  // namespace demo
