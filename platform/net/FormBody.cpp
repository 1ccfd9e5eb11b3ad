#include "platform/net/FormBody.h"

std::string formEscape(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

std::string formEncode(const std::vector<FormField>& fields)
{
    std::string body;
    for (const auto& field : fields) {
        if (!body.empty())
            body += '&';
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
