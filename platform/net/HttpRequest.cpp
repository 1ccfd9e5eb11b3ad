/*
 * Gives each HttpErrorKind a short lowercase name for messages.
 */
#include "platform/net/HttpRequest.h"

const char* httpErrorKindName(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::None: return "none";
    case HttpErrorKind::Offline: return "offline";
    case HttpErrorKind::TimedOut: return "timed out";
    case HttpErrorKind::Cancelled: return "cancelled";
    case HttpErrorKind::Other: return "other";
    }
    // Reached only by a value outside the listed kinds.
    return "other";
}
