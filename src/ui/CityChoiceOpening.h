#pragma once
// What the home screen hands the city choice before pushing it: the cities the server
// listed (JSON null while that list has not arrived). The city choice implements it, so
// the home screen opens it by class name without knowing its class.
#include "platform/foundation/JsonFwd.h"

class CityChoiceOpening {
public:
    virtual ~CityChoiceOpening() = default;
    virtual const Json& cityArray() const = 0;
    virtual void setCityArray(const Json& cities) = 0;
};
