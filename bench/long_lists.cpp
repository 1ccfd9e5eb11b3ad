// Long lists, per entry: the home list fed one answer of 10,000 products and the city
// choice opened with 10,000 cities, each beside the same screen fed 100 entries a hundred
// times (the anchor), so both sides handle 10,000 entries an iteration and the ratio is the
// cost of an entry in the long list over its cost in the short one.
//
// Home list: the home screen open on a 375x667 window; each iteration pulls the list down,
// the back-end answers the page with every product at once (a back-end that ignores the
// page size), and the window is laid out and drawn at scale 2. City choice: each iteration
// makes the screen with the cities, pushes it, lays out and draws the window, and pops it.
#include "bench/AppStage.h"
#include "demo/DemoServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/net/DataFetch.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/RefreshHeader.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "src/catalogue/home/CityViewController.h"
#include "src/catalogue/home/MoraviViewController.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr long longList = 10000;
constexpr long shortList = 100;
constexpr double scale = 2;

// The demo back-end, but its product pages hold `count` products: the first page's six
// again and again under new ids.
class LongProductPages {
public:
    explicit LongProductPages(long count)
    {
        server_.setInterceptor([this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            if (answer_.empty() || request.path != "/api/v1/product/list")
                return false;
            response.set_content(answer_, "application/json");
            return true;
        });
        server_.start();
        ServerSetting::setServerAddress(server_.address());
        HttpRequest request;
        request.method = "POST";
        request.url = server_.baseURL() +
            "/api/v1/product/list?page=1&page.size=6&search_EQ_productCategory.id=1&search_LIKE_cityIds=1";
        Json page = Json::parse(platform::stringFromData(fetchSynchronously(request).body));
        Json products = Json::array();
        for (long id = 1; id <= count; ++id) {
            Json product = page["content"][std::size_t(id - 1) % page["content"].size()];
            product["id"] = id;
            products.push_back(std::move(product));
        }
        page["content"] = std::move(products);
        std::lock_guard lock(mutex_);
        answer_ = page.dump();
    }

private:
    demo::DemoServer server_{demo::ServerOptions{}};
    std::mutex mutex_;
    std::string answer_;  // empty until made: the demo's own answer
};

// The home screen, its first page loaded; `reload` pulls it down and waits for the list.
class HomeList {
public:
    explicit HomeList(long products) : pages_(products)
    {
        stage_.show(screen_);
        RunLoop::main().runUntilIdle();
        stage_.drawFrame(scale);
        RunLoop::main().runUntilIdle();  // the images of the rows shown
    }

    long reload()
    {
        screen_->tableView()->refreshHeader()->beginRefreshing();
        RunLoop::main().runUntilIdle();
        benchmark::DoNotOptimize(stage_.drawFrame(scale));
        return long(screen_->productList().size());
    }

private:
    AppStage stage_;
    LongProductPages pages_;
    std::shared_ptr<MoraviViewController> screen_ = MoraviViewController::create();
};

void reloadHomeLists(benchmark::State& state, long products, int times)
{
    HomeList home(products);
    for (auto _ : state)
        for (int i = 0; i < times; ++i)
            if (home.reload() != products) {
                state.SkipWithError("the list did not show every product");
                return;
            }
}

void BM_HomeListLong(benchmark::State& state)
{
    reloadHomeLists(state, longList, 1);
}
BENCHMARK(BM_HomeListLong)->Unit(benchmark::kMillisecond);

void BM_HomeListLong_Anchor(benchmark::State& state)
{
    reloadHomeLists(state, shortList, int(longList / shortList));
}
BENCHMARK(BM_HomeListLong_Anchor)->Unit(benchmark::kMillisecond);

// `count` cities of made-up names of three characters and "市", in no order: the names
// of a short list are as long as those of a long one.
Json cities(long count)
{
    static const char* const characters[] = {"安", "白", "包", "北", "长", "赤", "大", "东", "鄂", "丰", "广", "海",
        "和", "呼", "湖", "吉", "江", "锦", "开", "兰", "临", "龙", "洛", "满", "南", "宁", "平", "青", "泉", "山",
        "石", "太", "天", "通", "乌", "武", "西", "锡", "兴", "阳", "伊", "银", "榆", "云", "张", "郑", "中", "珠"};
    constexpr long letters = long(std::size(characters));
    Json list = Json::array();
    for (long id = 1; id <= count; ++id) {
        const std::string name = std::string(characters[(id * 7) % letters]) + characters[(id / letters) % letters] +
            characters[(id / (letters * letters) + id) % letters] + "市";
        list.push_back({{"id", std::to_string(id)}, {"name", name}, {"status", 0}});
    }
    return list;
}

void openCityChoices(benchmark::State& state, long count, int times)
{
    AppStage stage;
    demo::DemoServer server{demo::ServerOptions{}};
    server.start();
    ServerSetting::setServerAddress(server.address());
    stage.show(UIViewController::create());
    const Json list = cities(count);
    for (auto _ : state)
        for (int i = 0; i < times; ++i) {
            auto choice = CityViewController::create();
            choice->setCityArray(list);
            stage.navigation().pushViewController(choice, false);
            RunLoop::main().runUntilIdle();
            benchmark::DoNotOptimize(stage.drawFrame(scale));
            if (choice->tableView()->numberOfRowsInSection(0) != count + 3) {
                state.SkipWithError("the choice did not list every city");
                return;
            }
            stage.navigation().popViewControllerAnimated(false);
            RunLoop::main().runUntilIdle();
        }
}

void BM_CityChoiceLong(benchmark::State& state)
{
    openCityChoices(state, longList, 1);
}
BENCHMARK(BM_CityChoiceLong)->Unit(benchmark::kMillisecond);

void BM_CityChoiceLong_Anchor(benchmark::State& state)
{
    openCityChoices(state, shortList, int(longList / shortList));
}
BENCHMARK(BM_CityChoiceLong_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
