// Laying out and drawing a 375x667 screen at scale 2 holding a table of products: a
// UITableView of DefaultCell rows, each with an image and labels of attributed text,
// in a UIWindow; one layout pass and one renderView per iteration.
#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "src/ui/DefaultCell.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* const cellIdentifier = "ProductCell";
constexpr CGFloat rowHeight = 100;

class ProductList : public UITableViewDataSource, public UITableViewDelegate {
public:
    long numberOfRowsInSection(UITableView*, long) override { return 50; }
    CGFloat heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return rowHeight; }

    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        auto cell =
            std::dynamic_pointer_cast<DefaultCell>(tableView->dequeueReusableCellWithIdentifier(cellIdentifier));
        if (!cell)
            cell = DefaultCell::create(UITableViewCellStyle::Default, cellIdentifier);
        cell->ViewBack()->setFrame(CGRectMake(0, 0, 375, rowHeight - 5));

        auto image = cell->firstImageView();
        image->setFrame(CGRectMake(10, 10, 75, 75));
        image->setImage(indexPath.row % 2 ? UIImage::imageNamed("moravi") : UIImage::imageNamed("ostrel"));

        std::string name = "竹纤维毛巾 Bamboo towel No. " + std::to_string(indexPath.row);
        NSMutableAttributedString title(name, {});
        title.addAttribute(NSFontAttributeName, UIFont::boldSystemFontOfSize(15), NSRange{0, 5});
        title.addAttribute(NSForegroundColorAttributeName, UIColor::rgb255(230, 60, 40), NSRange{6, 6});
        auto nameLabel = cell->firstLabel();
        nameLabel->setFrame(CGRectMake(95, 10, 270, 40));
        nameLabel->setNumberOfLines(2);
        nameLabel->setAttributedText(title);

        NSMutableAttributedString price("市场价 ¥" + std::to_string(29 + indexPath.row % 10) + " · 剩余 20 份", {});
        price.addAttribute(NSForegroundColorAttributeName, UIColor::redColor(), NSRange{4, 3});
        auto priceLabel = cell->secondLabel();
        priceLabel->setFrame(CGRectMake(95, 55, 270, 18));
        priceLabel->setAttributedText(price);

        auto addressLabel = cell->thirdLabel();
        addressLabel->setFrame(CGRectMake(95, 75, 270, 16));
        addressLabel->setFont(UIFont::systemFontOfSize(12));
        addressLabel->setTextColor(UIColor::white(0.5));
        addressLabel->setText("地址：新城区中山东路12号 Zhongshan Road");
        return cell;
    }
};

void RenderProductTableScreen(benchmark::State& state)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone6());
    auto window = UIWindow::create(CGRectMake(0, 0, 375, 667));
    auto list = std::make_shared<ProductList>();
    auto table = UITableView::create(CGRectMake(0, 64, 375, 603));
    table->setDataSource(list);
    table->setDelegate(list);
    window->addSubview(table);
    window->makeKeyAndVisible();

    std::size_t pixels = 0;
    for (auto _ : state) {
        table->reloadData();  // cells configured anew, as after a list answer
        window->setNeedsLayout();
        window->layoutIfNeeded();
        auto image = renderView(*window, 2);
        if (!image) {
            state.SkipWithError("nothing drawn");
            break;
        }
        pixels = static_cast<std::size_t>(image->size().width * image->scale() * image->size().height * image->scale());
        benchmark::DoNotOptimize(image);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(RenderProductTableScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
