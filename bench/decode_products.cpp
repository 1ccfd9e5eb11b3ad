// Decoding a list answer of 1000 products: the JSON text as the server sends it, parsed
// through NSJSONSerialization and read field by field as records, as a list screen does.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSJSONSerialization.h"
#include "src/core/Records.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

Json product(int id)
{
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
    static const NSData bytes = [] {
        Json content = Json::array();
        for (int id = 1; id <= 1000; ++id)
            content.push_back(product(id));
        Json answer = {{"message", ""}, {"content", content}};
        return platform::dataFromString(answer.dump());
    }();
    return bytes;
}

void DecodeThousandProducts(benchmark::State& state)
{
    const NSData& bytes = answerBytes();
    for (auto _ : state) {
        auto answer = NSJSONSerialization::JSONObjectWithData(bytes);
        if (!answer) {
            state.SkipWithError("answer did not parse");
            break;
        }
        const Json& products = Records::content(*answer);
        std::int64_t checksum = 0;
        for (std::size_t index = 0; index < products.size(); ++index) {
            const Json& record = Records::element(products, index);
            checksum += Records::integer(record, "id");
            checksum += static_cast<std::int64_t>(Records::number(record, "marketPrice"));
            checksum += Records::integer(record, "categoryId");
            checksum += static_cast<std::int64_t>(Records::textOrEmpty(record, "name").size());
            checksum += static_cast<std::int64_t>(Records::textOrEmpty(record, "simpleAddress").size());
            checksum += Records::productImagePath(record, 0).has_value();
            checksum += Records::text(record, "imagePath").has_value();  // JSON null
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["answer_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(DecodeThousandProducts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
