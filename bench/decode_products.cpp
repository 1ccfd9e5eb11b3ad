// Decoding a list answer of 1000 products: the JSON text as the server sends it, parsed
// through NSJSONSerialization and read field by field as records, as a list screen does;
// beside it the bare anchor, nlohmann json's parser and the same reads by hand.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSJSONSerialization.h"
#include "src/core/Records.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Each record's values vary with `id`, so the 1000 records differ from one another. The brand id
// cycles 0..16, marketPrice is 29.5 plus id mod 10 (id 13 gives 32.5), and surplusNumber cycles
// 0..49. imagePath is JSON null and categoryId is a string, so the reads below meet both of those
// cases.
Json product(int id)
{
    // Two images, of types 0 and 2; type 0 is the one both benchmarks look up.
    Json images = Json::array();
    images.push_back({{"type", 0}, {"path", "/images/products/p" + std::to_string(id) + "-list.png"}});
    images.push_back({{"type", 2}, {"path", "/images/products/p" + std::to_string(id) + "-page.png"}});
    return {
        {"id", id},
        {"name", "竹纤维毛巾 Bamboo towel " + std::to_string(id)},
        {"brand", {{"id", id % 17}, {"name", "洁美"}}},
        {"vendor", "青城百货"},
        {"marketPrice", 29.5 + id % 10},
        {"surplusNumber", id % 50},
        {"activeStatus", 0},
        {"status", 0},
        {"simpleAddress", "地址：新城区中山东路12号"},
        {"fetchAddress", "呼和浩特市新城区中山东路12号"},
        {"fetchTelephone", "0471-6901201"},
        {"productImages", images},
        {"imagePath", nullptr},
        {"activityTitle", "转发领取洁美-竹纤维毛巾"},
        {"activityUrl", "http://127.0.0.1/pages/activity.html?id=" + std::to_string(id)},
        {"categoryId", "1"},
        {"productCategory", {{"id", 1}, {"name", "日用百货"}}},
        {"cityIds", "1,2,3"},
        {"forceShare", 1},
        {"validDay", 7},
        {"tips", "请在有效期内凭券到店领取，领取时请出示本券"},
    };
}

// The answer's bytes, compact as the server writes them.
const NSData& answerBytes()
{
    // Built once, on the first call, through a function-local static. The dump of the 1000 records
    // is therefore never timed, and both benchmarks decode the very same bytes.
    static const NSData bytes = [] {
        Json content = Json::array();
        for (int id = 1; id <= 1000; ++id)
            content.push_back(product(id));
        Json answer = {{"message", ""}, {"content", content}};
        return platform::dataFromString(answer.dump());
    }();
    return bytes;
}

// Each iteration parses the whole answer again and reads seven fields of every record. The
// checksum is reset per iteration, so the final counter holds one pass's sum.
void BM_DecodeThousandProducts(benchmark::State& state)
{
    const NSData& bytes = answerBytes();
    std::int64_t checksum = 0;
    for (auto _ : state) {
        auto answer = NSJSONSerialization::JSONObjectWithData(bytes);
        // A failed parse ends the run with an error instead of timing nothing.
        if (!answer) {
            state.SkipWithError("answer did not parse");
            break;
        }
        const Json& products = Records::contentList(*answer);
        checksum = 0;
        for (std::size_t index = 0; index < products.size(); ++index) {
            const Json& record = Records::element(products, index);
            checksum += Records::integer(record, "id");
            // marketPrice is fractional and the cast truncates toward zero, so 32.5 adds 32.
            checksum += static_cast<std::int64_t>(Records::number(record, "marketPrice"));
            checksum += Records::integer(record, "categoryId");
            checksum += static_cast<std::int64_t>(Records::textOrEmpty(record, "name").size());
            checksum += static_cast<std::int64_t>(Records::textOrEmpty(record, "simpleAddress").size());
            checksum += Records::productImagePath(record, 0).has_value();
            checksum += Records::text(record, "imagePath").has_value();  // JSON null
        }
        // Keeps the field reads from being dropped as unused work.
        benchmark::DoNotOptimize(checksum);
    }
    // Iterations times the answer's size, so the report shows throughput in bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["answer_bytes"] = static_cast<double>(bytes.size());
    state.counters["checksum"] = static_cast<double>(checksum);
}
BENCHMARK(BM_DecodeThousandProducts)->Unit(benchmark::kMillisecond);

// The field of `record` under `key`, or null when the record has none.
const nlohmann::json* fieldOf(const nlohmann::json& record, const char* key)
{
    // Looks the key up with find, so a missing key yields nullptr and the record is left as it is.
    auto found = record.find(key);
    return found == record.end() ? nullptr : &*found;
}

// Gives 0 for a missing key or for a value that is neither a string nor a number. A string is read
// with strtoll in base 10, so categoryId "1" gives 1 and a non-numeric string gives 0.
std::int64_t integerOf(const nlohmann::json& record, const char* key)
{
    const nlohmann::json* value = fieldOf(record, key);
    if (!value)
        return 0;
    if (value->is_string())
        return std::strtoll(value->get_ref<const std::string&>().c_str(), nullptr, 10);
    // A fractional number is truncated by get<std::int64_t>, so 32.5 gives 32.
    return value->is_number() ? value->get<std::int64_t>() : 0;
}

std::size_t textSize(const nlohmann::json& record, const char* key)
{
    const nlohmann::json* value = fieldOf(record, key);
    // Counts UTF-8 bytes, not characters, so each Chinese character adds 3.
    return value && value->is_string() ? value->get_ref<const std::string&>().size() : 0;
}

// True at the first element of productImages that is an object with a string path and a type equal
// to `type`. With the records built above, type 0 is found in every record.
bool hasImageOfType(const nlohmann::json& record, int type)
{
    const nlohmann::json* images = fieldOf(record, "productImages");
    if (!images || !images->is_array())
        return false;
    for (const nlohmann::json& image : *images) {
        const nlohmann::json* path = image.is_object() ? fieldOf(image, "path") : nullptr;
        if (path && path->is_string() && integerOf(image, "type") == type)
            return true;
    }
    return false;
}

void BM_DecodeThousandProducts_Anchor(benchmark::State& state)
{
    const NSData& bytes = answerBytes();
    const char* text = reinterpret_cast<const char*>(bytes.data());
    std::int64_t checksum = 0;
    for (auto _ : state) {
        // With exceptions off (the last argument), a bad text yields a discarded value. That value
        // fails the is_object test below instead of throwing.
        nlohmann::json answer = nlohmann::json::parse(text, text + bytes.size(), nullptr, false);
        const nlohmann::json* products = answer.is_object() ? fieldOf(answer, "content") : nullptr;
        if (!products || !products->is_array()) {
            state.SkipWithError("answer did not parse");
            break;
        }
        checksum = 0;
        for (const nlohmann::json& record : *products) {
            // Elements that are not objects add nothing to the checksum.
            if (!record.is_object())
                continue;
            checksum += integerOf(record, "id");
            const nlohmann::json* price = fieldOf(record, "marketPrice");
            checksum += price && price->is_number() ? static_cast<std::int64_t>(price->get<double>()) : 0;
            checksum += integerOf(record, "categoryId");
            checksum += static_cast<std::int64_t>(textSize(record, "name"));
            checksum += static_cast<std::int64_t>(textSize(record, "simpleAddress"));
            checksum += hasImageOfType(record, 0);
            const nlohmann::json* imagePath = fieldOf(record, "imagePath");
            // imagePath is null in every record built above, so this adds 0.
            checksum += imagePath && imagePath->is_string();
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["answer_bytes"] = static_cast<double>(bytes.size());
    state.counters["checksum"] = static_cast<double>(checksum);
}
BENCHMARK(BM_DecodeThousandProducts_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
