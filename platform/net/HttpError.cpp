/*
 * Maps an unsuccessful HttpResponse to an NSError in NSURLErrorDomain, with the code chosen by the
 * response's error kind.
 */
#include "platform/net/HttpError.h"

std::optional<NSError> errorOfResponse(const HttpResponse& response)
{
    if (response.success())
        return std::nullopt;
    NSError error;
    error.domain = NSURLErrorDomain;
    switch (response.error) {
    // No transport error yet no success means the status fell outside 200...299. For example, 404
    // gives code -1011 and "Request failed: status 404".
    case HttpErrorKind::None:
        error.code = NSURLErrorBadServerResponse;
        error.localizedDescription = "Request failed: status " + std::to_string(response.status);
        error.userInfo["statusCode"] = response.status;
        break;
    case HttpErrorKind::Offline: error.code = NSURLErrorCannotConnectToHost; break;
    case HttpErrorKind::TimedOut: error.code = NSURLErrorTimedOut; break;
    case HttpErrorKind::Cancelled: error.code = NSURLErrorCancelled; break;
    case HttpErrorKind::Other: error.code = NSURLErrorUnknown; break;
    }
    // Only the status case sets its own description. The others take the response's message, or
    // the kind's name when the message is empty.
    if (error.localizedDescription.empty())
        error.localizedDescription =
            response.errorMessage.empty() ? httpErrorKindName(response.error) : response.errorMessage;
    if (!response.url.empty())
        error.userInfo["NSErrorFailingURLStringKey"] = response.url;
    return error;
}
