#pragma once
// The map service's shared services object: the application registers its key (32
// lower-case hexadecimal digits) once; the map view and the geocoding client use it.
#include <string>

class MapServices {
public:
    static MapServices& sharedServices();
    void setApiKey(const std::string& apiKey);
    std::string apiKey() const;
    // Whether a key of the service's form is registered.
    bool hasValidKey() const;
};
