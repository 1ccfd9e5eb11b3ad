/*
 * Turns name/value fields into a form body. Each part is escaped, the parts are joined with "="
 * and "&", and the bytes are stored on a request.
 */
#include "platform/net/FormBody.h"

#include "platform/foundation/URLEscaping.h"

std::string formEscape(std::string_view text)
{
    // The URL escape, with every sub-delimiter escaped as well: only "-._~" stay.
    return platform::addingPercentEscapes(text, "!#$&'()*+,/:;=?@");
}

std::string formEncode(const std::vector<FormField>& fields)
{
    std::string body;
    for (const auto& field : fields) {
        if (!body.empty())
            body += '&';
        // A missing name becomes "", so a field with no name and the value "a b" encodes as
        // "=a%20b".
        body += formEscape(field.name.value_or("")) + "=" + formEscape(field.value);
    }
    return body;
}

void setFormBody(HttpRequest& request, const std::vector<FormField>& fields)
{
    request.body = platform::dataFromString(formEncode(fields));
    if (!request.headers.contains("Content-Type"))
        request.headers.set("Content-Type", formContentType);
}
