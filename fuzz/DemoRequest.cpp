// Fuzz harness: what the demo server decodes from a request. The input's first line is
// the query ("name=value" pairs split at "&", as the HTTP layer hands them over decoded),
// the rest the body. The body's parameters are read as the server reads them; the list
// query then filters and pages records: the body's JSON when it is a list, else a few
// sample records.
#include "demo/FormBody.h"
#include "demo/ListQuery.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

demo::QueryParams queryOf(std::string_view line)
{
    demo::QueryParams params;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find('&', start);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view pair = line.substr(start, end - start);
        std::size_t equals = pair.find('=');
        params.emplace(std::string(pair.substr(0, equals)),
            equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1)));
        start = end + 1;
    }
    return params;
}

const Json& sampleRecords()
{
    static const Json records = Json::parse(R"([
        {"id": 1, "name": "a", "price": 12.5, "productCategory": {"id": 3, "name": "x"}},
        {"id": "2", "name": "b", "price": "7", "productCategory": null},
        {"id": 3, "name": null, "tags": [1, 2]}, 7, "text", null])");
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view line = input.substr(0, lineEnd);
    const std::string body(lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1));

    const demo::BodyParameters parameters = demo::decodeBodyParameters(body);
    fuzzCheck(!parameters.value || parameters.error.empty(), "a body both read and refused");
    fuzzCheck(parameters.value || body.empty() || !parameters.error.empty(), "a body neither read nor refused");

    const demo::ListQuery query = demo::parseListQuery(queryOf(line), 20);
    fuzzCheck(query.page >= 1 && query.pageSize >= 1, "a page or page size below 1");
    const Json& records = parameters.value && parameters.value->is_array() ? *parameters.value : sampleRecords();
    const Json kept = demo::filtered(records, query.filters);
    const Json answer = demo::listAnswer(kept, query);
    fuzzCheck(answer["content"].size() <= static_cast<std::size_t>(query.pageSize), "a page longer than its size");
    fuzzCheck(answer["totalElements"] == kept.size(), "the total is not the filtered count");
    (void)answer.dump();
    return 0;
}
