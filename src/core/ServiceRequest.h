#pragma once
// A request as the application sends it: its code names the catalogue entry, which gives
// the path (filled with the request's values) and whether the loading overlay shows. A
// path a value could not fill is refused: nothing is sent and no answer comes, so the
// screen stays as it was (no request, no tip). The answer reaches only the request's own
// code. Screens send through BaseViewController::request, which also guards their life;
// this is the same for code that is no screen (a log that outlives its page).
#include "src/core/RequestCatalogue.h"
#include "src/core/ServiceAnswer.h"

#include "platform/foundation/Json.h"

#include <functional>
#include <string>
#include <vector>

class UIViewController;

struct ServiceRequest {
    RequestCode code;
    std::string path;  // filled; empty when refused

    // Request `code` with its placeholders filled by `values` (Records::requestPath).
    static ServiceRequest of(RequestCode code, const std::vector<Json>& values = {});
};

using ServiceAnswered = std::function<void(bool success, const ServiceAnswer& answer)>;

// The client's answer block for `code`: runs `answered` for an answer of that code only.
serviceAnswerBlock answerBlockOf(RequestCode code, ServiceAnswered answered);

// Sends `request` with `parameters` (JSON null: no body), the overlay over `screen` when
// the catalogue asks for it (`screen` may be null). False, and nothing sent, when the
// path was refused.
bool sendServiceRequest(
    UIViewController* screen, const ServiceRequest& request, const Json& parameters, ServiceAnswered answered);
