#pragma once
// What the demo's sample data holds and answers, as the suites of the demo check it.
#include "platform/foundation/Json.h"

// The sample device that holds tickets: usable 201, expired 202, fetched "203".
inline const Json kDevice = "demo-imei-0001";

// The answer of a request that was done: no message.
inline const Json kDone = {{"message", ""}};
