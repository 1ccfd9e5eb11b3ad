// Measuring 1000 texts of mixed Chinese and Latin, as list cells size their labels:
// wrapped within a width, within a height, and on one line.
#include "platform/graphics/UIFont.h"
#include "src/ui/GetStringWidthAndHeight.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string>& texts()
{
    static const std::vector<std::string> all = [] {
        const char* pieces[] = {"竹纤维毛巾", "Bamboo towel", "转发领取", "gift ticket", "青城百货",
            "No. 12 Zhongshan Road", "请在有效期内凭券到店领取", "valid 7 days", "呼和浩特市"};
        std::vector<std::string> result;
        for (int index = 0; index < 1000; ++index) {
            std::string text;
            for (int piece = 0; piece <= index % 7; ++piece)
                text += std::string(pieces[(index + piece * 5) % 9]) + (piece % 2 ? " " : "");
            result.push_back(text + std::to_string(index));
        }
        return result;
    }();
    return all;
}

void MeasureThousandTexts(benchmark::State& state)
{
    const UIFont font = UIFont::systemFontOfSize(14);
    for (auto _ : state) {
        double total = 0;
        int index = 0;
        for (const std::string& text : texts()) {
            switch (index++ % 3) {
            case 0: total += GetStringWidthAndHeight::getStringHeight(text, 200, font).height; break;
            case 1: total += GetStringWidthAndHeight::getStringWidth(text, 20, font).width; break;
            default: total += GetStringWidthAndHeight::getStringSize(text, std::nullopt).width; break;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts().size()));
}
BENCHMARK(MeasureThousandTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
