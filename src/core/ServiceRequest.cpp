/*
 * Turns a catalogue code into a filled path and sends it through the shared data centre. The
 * caller's two-argument callback is wrapped in the client's four-argument answer block.
 */
#include "src/core/ServiceRequest.h"

#include "src/core/RecordsAddresses.h"
#include "src/core/ZrServiceDataCentre.h"

ServiceRequest ServiceRequest::of(RequestCode code, const std::vector<Json>& values)
{
    return {code, Records::requestPath(code, values)};
}

serviceAnswerBlock answerBlockOf(RequestCode code, ServiceAnswered answered)
{
    // The message argument is ignored, and answers carrying another request code are dropped.
    return [code, answered = std::move(answered)](
               bool success, const ServiceAnswer& answer, int type, const std::string&) {
        if (type == code && answered)
            answered(success, answer);
    };
}

bool sendServiceRequest(
    UIViewController* screen, const ServiceRequest& request, const Json& parameters, ServiceAnswered answered)
{
    // An empty path means Records::requestPath refused a value: nothing goes out and `answered` is
    // never called.
    if (request.path.empty())
        return false;
    ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict(request.path, parameters,
        Records::requestShowsOverlay(request.code), screen, request.code,
        answerBlockOf(request.code, std::move(answered)));
    return true;
}
