#include "tests/demo/ProtocolClient.h"

#include "src/core/RequestCatalogue.h"

#include "platform/foundation/URLEscaping.h"
#include "platform/net/FormBody.h"

namespace {

ProtocolAnswer answerOf(const httplib::Result& result)
{
    ProtocolAnswer answer;
    if (!result)
        return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.contentType = result->get_header_value("Content-Type");
    if (result->has_header(RequestCatalogue::kTokenHeader))
        answer.token = result->get_header_value(RequestCatalogue::kTokenHeader);
    return answer;
}

}  // namespace

std::string escapeAddress(const std::string& path)
{
    // The URL escape, leaving brackets and existing escapes as they are.
    return platform::addingPercentEscapes(path, {}, "[]%");
}

std::string formBody(const Json& parameters)
{
    return "(null)=" + formEscape(parameters.dump(4));
}

ProtocolClient::ProtocolClient(const std::string& address) : client_("http://" + address)
{
    client_.set_connection_timeout(2);
    // Longer than the server may wait for the state file's lock at each statement (5 s):
    // when servers contend for one file on a busy machine, an answer that comes late still
    // counts, and a refusal shows as the server's own answer.
    client_.set_read_timeout(20);
    client_.set_url_encode(false);  // the address is escaped already, as the application does
}

ProtocolAnswer ProtocolClient::post(
    const std::string& apiPath, const std::optional<Json>& parameters, const std::optional<std::string>& token)
{
    httplib::Headers headers;
    if (token)
        headers.emplace(RequestCatalogue::kTokenHeader, *token);
    std::string body = parameters ? formBody(*parameters) : std::string();
    return answerOf(client_.Post(
        escapeAddress(RequestCatalogue::kApiBasePath + apiPath).c_str(), headers, body, "application/json"));
}

ProtocolAnswer ProtocolClient::get(const std::string& path)
{
    return answerOf(client_.Get(escapeAddress(path).c_str()));
}
