// Measuring 1000 texts of mixed Chinese and Latin, as list cells size their labels:
// wrapped within a width, within a height, and on one line.
//
// The anchor measures the same texts with one reused PangoLayout and checks first that
// it finds the same sizes.
#include "bench/RawPango.h"
#include "platform/graphics/UIFont.h"
#include "src/ui/GetStringWidthAndHeight.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Built once on the first call as a function-local static, so both measurers and every iteration
// read the same 1000 strings in the same order.
const std::vector<std::string>& texts()
{
    static const std::vector<std::string> all = [] {
        const char* pieces[] = {"竹纤维毛巾", "Bamboo towel", "转发领取", "gift ticket", "青城百货",
            "No. 12 Zhongshan Road", "请在有效期内凭券到店领取", "valid 7 days", "呼和浩特市"};
        std::vector<std::string> result;
        for (int index = 0; index < 1000; ++index) {
            std::string text;
            // index % 7 gives one to seven pieces, and each piece is chosen by (index + piece * 5)
            // % 9, with a space after odd pieces only. For index 3 the pieces are 3, 8, 4 and 0,
            // so the text is "gift ticket呼和浩特市 青城百货竹纤维毛巾 3". The appended index makes every text
            // distinct.
            for (int piece = 0; piece <= index % 7; ++piece)
                text += std::string(pieces[(index + piece * 5) % 9]) + (piece % 2 ? " " : "");
            result.push_back(text + std::to_string(index));
        }
        return result;
    }();
    return all;
}

// The sum of what is read from the 1000 measures.
double measureAll()
{
    const UIFont font = UIFont::systemFontOfSize(14);
    double total = 0;
    int index = 0;
    for (const std::string& text : texts()) {
        // The texts take the three kinds of measure in turn, so each kind gets about a third of
        // them.
        switch (index++ % 3) {
        // Wrapped in a width of 200 at 14 points, this reads the height. The width call reads the
        // width in a height of 20, and the size call reads a single line with no bound.
        case 0: total += GetStringWidthAndHeight::getStringHeight(text, 200, font).height; break;
        case 1: total += GetStringWidthAndHeight::getStringWidth(text, 20, font).width; break;
        default: total += GetStringWidthAndHeight::getStringSize(text, std::nullopt).width; break;
        }
    }
    return total;
}

// The same with one PangoLayout, made like the application's (unhinted metrics, 72 dpi).
class RawMeasurer {
public:
    RawMeasurer()
    {
        layout_ = newRawPangoLayout();
        font14_ = pango_font_description_from_string("WenQuanYi Micro Hei 14px");
        font15_ = pango_font_description_from_string("WenQuanYi Micro Hei 15px");
    }
    ~RawMeasurer()
    {
        g_object_unref(layout_);
        pango_font_description_free(font14_);
        pango_font_description_free(font15_);
    }
    RawMeasurer(const RawMeasurer&) = delete;
    RawMeasurer& operator=(const RawMeasurer&) = delete;

    double measureAll()
    {
        double total = 0;
        int index = 0;
        for (const std::string& text : texts()) {
            switch (index++ % 3) {
            // The anchor's sum must equal measureAll's to within 1e-6. The rounding up on the
            // first two cases and the unrounded 15px width on the third are what the check holds
            // to the project's three calls.
            case 0: total += std::ceil(measure(text, font14_, 200).height); break;
            // A width of 999 stands in for the height bound: by the note on measure, no text wraps
            // there, so this reads the one-line width.
            case 1: total += std::ceil(measure(text, font14_, 999).width); break;
            default: total += measure(text, font15_, -1).width; break;
            }
        }
        return total;
    }

private:
    // The texts are short: each fits the 999-point boxes whole.
    CGSize measure(const std::string& text, PangoFontDescription* font, int width)
    {
        pango_layout_set_text(layout_, text.c_str(), int(text.size()));
        pango_layout_set_font_description(layout_, font);
        // A negative width turns wrapping off (-1). Otherwise points become Pango units, so 200
        // becomes 200 * PANGO_SCALE.
        pango_layout_set_width(layout_, width < 0 ? -1 : width * PANGO_SCALE);
        PangoRectangle logical;
        // Only the logical rectangle is read, not the ink rectangle, because that is the box a
        // label sizes to.
        pango_layout_get_extents(layout_, nullptr, &logical);
        return {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
    }

    PangoLayout* layout_;
    PangoFontDescription* font14_;
    PangoFontDescription* font15_;
};

void MeasureThousandTexts(benchmark::State& state)
{
    for (auto _ : state) {
        double total = measureAll();
        benchmark::DoNotOptimize(total);
    }
    // Each iteration measures every text, so items are iterations × 1000.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts().size()));
}
BENCHMARK(MeasureThousandTexts)->Unit(benchmark::kMillisecond);

void MeasureThousandTexts_Anchor(benchmark::State& state)
{
    RawMeasurer raw;
    // The comparison runs once, outside the timed loop, and the failure message carries both sums.
    const double ours = measureAll(), theirs = raw.measureAll();
    if (std::abs(ours - theirs) > 1e-6) {
        const std::string message = "the sizes differ: " + std::to_string(ours) + " against " + std::to_string(theirs);
        state.SkipWithError(message.c_str());
        return;
    }
    // The same RawMeasurer is kept for the timed loop, so making the layout and fonts is not
    // timed.
    for (auto _ : state) {
        double total = raw.measureAll();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts().size()));
}
BENCHMARK(MeasureThousandTexts_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
