#pragma once
// The error of a failed HTTP exchange as the platform reports it (NSURLErrorDomain codes),
// for callers that hand "the error of the HTTP client" on.
#include "platform/foundation/NSError.h"
#include "platform/net/HttpRequest.h"

#include <optional>

inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";

enum NSURLErrorCode : long {
    NSURLErrorUnknown = -1,
    NSURLErrorCancelled = -999,
    NSURLErrorTimedOut = -1001,
    NSURLErrorCannotConnectToHost = -1004,
    NSURLErrorBadServerResponse = -1011,
};

// None for a successful answer. A status outside 200...299 gives NSURLErrorBadServerResponse
// with the status in userInfo["statusCode"]; userInfo["NSErrorFailingURLStringKey"] holds the address.
std::optional<NSError> errorOfResponse(const HttpResponse& response);
