#include "demo/RequestBody.h"

namespace demo {

RequestBody readRequestBody(
    const httplib::Response& response, const httplib::ContentReader& reader, bool multipart, std::size_t limit)
{
    RequestBody body;
    std::size_t received = 0;
    // The bytes past the limit are read and dropped rather than left unread: httplib would
    // take them for the next request on the connection.
    auto receive = [&](const char* data, std::size_t length) {
        received += length;
        if (received <= limit && !multipart)
            body.text.append(data, length);
        return true;
    };
    bool complete =
        multipart ? reader([](const httplib::MultipartFormData&) { return true; }, receive) : reader(receive);
    if (!complete)
        body.refusal = response.status == 413 ? 413 : 400;
    else if (received > limit)
        body.refusal = 413;
    if (body.refusal != 0)
        body.text.clear();
    return body;
}

}  // namespace demo
