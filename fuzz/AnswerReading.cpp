// Fuzz harness: a server answer's body read as the data centre reads it (JSON text to a
// ServiceAnswer) and then as the screens read it: the message rule, the list's records
// and their fields, whatever the records hold.
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonValues.h"
#include "platform/foundation/NSJSONSerialization.h"
#include "src/core/MessageAnswer.h"
#include "src/core/Records.h"
#include "src/core/ServiceAnswer.h"

#include <cstddef>
#include <cstdint>

namespace {

const char* const kFields[] = {"id", "name", "message", "content", "path", "type", "price", "productImages"};

void readRecord(const Json& record)
{
    for (const char* key : kFields) {
        (void)Records::textOrEmpty(record, key);
        (void)Records::integer(record, key, -1);
        (void)Records::number(record, key, -1);
        (void)platform::boolValue(Records::field(record, key));
    }
    (void)Records::productImagePath(record, 0);
    (void)Records::productImagePath(record, 2);
    (void)platform::description(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const NSData body(data, data + size);
    std::optional<Json> value = NSJSONSerialization::JSONObjectWithData(body);
    const ServiceAnswer answer = value ? ServiceAnswer::body(std::move(*value)) : ServiceAnswer::nil();

    (void)MessageAnswer::of(true, answer);
    (void)MessageAnswer::of(true, answer, MessageAnswer::NonTextMessage::ReadAsShown);

    // The screens keep copies of what they show and write some of it back out.
    const Json kept = answer.value();
    (void)NSJSONSerialization::stringWithJSONObject(kept, true);
    (void)answer.objectForKey("message");
    const Json& records = answer.value().is_array() ? answer.value() : Records::contentList(answer.value());
    for (std::size_t i = 0; i < records.size() && i < 64; ++i)
        readRecord(Records::element(records, i));
    readRecord(answer.value());
    return 0;
}
