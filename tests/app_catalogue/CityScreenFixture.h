#pragma once
// The city choice pushed over a plain screen, against the fake back-end, with the simulated
// device where the test puts it (at first in the centre of 呼和浩特, location allowed).
#include "platform/services/CLGeocoder.h"
#include "platform/services/CLLocationManager.h"
#include "platform/services/OutsideApps.h"
#include "src/catalogue/home/CityViewController.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/ui/DefaultCell.h"
#include "tests/app_catalogue/HomeFixture.h"

#include <string>
#include <vector>

// The open cities of the demo back-end, as its city list sends them.
inline Json demoCities()
{
    return Json::array({{{"id", "1"}, {"name", "呼和浩特"}, {"status", 0}},
        {{"id", "2"}, {"name", "包头"}, {"status", 0}}, {{"id", "3"}, {"name", "鄂尔多斯"}, {"status", 0}}});
}

// Cities by name, ids "1", "2" ... in order.
inline Json citiesNamed(const std::vector<std::string>& names)
{
    Json cities = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        cities.push_back({{"id", std::to_string(i + 1)}, {"name", names[i]}});
    return cities;
}

namespace city_places {
inline constexpr CLLocationCoordinate2D hohhot{40.8424, 111.7490};
inline constexpr CLLocationCoordinate2D baotou{40.6571, 109.8404};
inline constexpr CLLocationCoordinate2D chifeng{42.2586, 118.8886};
inline constexpr CLLocationCoordinate2D openSea{0, 0};  // no city within reach
}  // namespace city_places

class CityScreenTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        OutsideApps::reset();
        WyConfig::currentConfig().setCityId(std::string("9"));
        WyConfig::currentConfig().setCityName(std::string("旧城"));
        for (const char* name : {NotificationName::refreshData, NotificationName::refreshCityData})
            tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
                name, [this](const NSNotification& n) { posted.push_back(n.name); }));
    }
    void TearDown() override
    {
        tokens_.clear();
        city.reset();
        CatalogueTest::TearDown();
        OutsideApps::reset();
    }

    // The city choice with `cities`, pushed over a plain screen; the device located and its
    // place reverse-geocoded.
    void open(const Json& cities)
    {
        showInNavigation(UIViewController::create());
        city = CityViewController::create();
        city->setCityArray(cities);
        navigation->pushViewController(city, false);
        runUntilIdle();
        window->layoutIfNeeded();
    }

    UITableView& table() { return *city->tableView(); }
    std::shared_ptr<DefaultCell> cellAt(long row)
    {
        return std::dynamic_pointer_cast<DefaultCell>(
            table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    std::string textAt(long row)
    {
        auto cell = cellAt(row);
        return cell ? cell->firstLabel()->text() : "<no cell>";
    }
    void tapRow(long row)
    {
        city->didSelectRowAtIndexPath(&table(), NSIndexPath::indexPathForRow(row, 0));
        runUntilIdle();
    }

    // What the configuration holds as the chosen city: (name, id).
    static std::pair<std::string, std::string> storedCity()
    {
        auto& config = WyConfig::currentConfig();
        return {config.cityName().value_or(""), config.cityId().value_or("")};
    }
    // Nothing chosen: the screen stays, the configuration and the home list untouched.
    void expectNothingChosen(const std::string& context)
    {
        EXPECT_EQ(topScreen(), city.get()) << context;
        EXPECT_EQ(storedCity(), (std::pair<std::string, std::string>{"旧城", "9"})) << context;
        EXPECT_TRUE(posted.empty()) << context;
    }

    std::shared_ptr<CityViewController> city;
    std::vector<std::string> posted;

private:
    std::vector<std::shared_ptr<void>> tokens_;
};
