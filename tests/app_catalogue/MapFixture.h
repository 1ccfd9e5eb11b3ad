#pragma once
// The vendor map pushed on a navigation controller against the fake back-end, with the
// simulated map services at their start (no key registered: the screen registers it).
// Reads back the pins the map shows and the addresses the geocoder was asked for.
#include "platform/services/CLLocationManager.h"
#include "platform/services/OutsideApps.h"
#include "src/catalogue/home/MapViewController.h"
#include "tests/app_catalogue/HomeFixture.h"

#include <memory>
#include <string>
#include <vector>

struct ShownPin {
    std::string title;
    std::string subtitle;
    double latitude = 0;
    double longitude = 0;
};

class MapTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        OutsideApps::reset();
        showInNavigation(UIViewController::create());
    }
    void TearDown() override
    {
        map.reset();
        CatalogueTest::TearDown();
        OutsideApps::reset();
    }

    // Pushes a new map screen; its vendor request is under way.
    void push()
    {
        map = MapViewController::create();
        map->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(map, false);
    }
    // Pushes it and lets the answers and every geocoding in.
    void open()
    {
        push();
        runUntilIdle();
    }
    // The answer the server gives to the vendor request.
    void serve(const Json& answer) { backend.script("product/vendor", FakeBackend::Reply::json(answer)); }

    // The vendors' pins, in the order added (the user's own position left out).
    std::vector<ShownPin> pins() const
    {
        std::vector<ShownPin> shown;
        for (const auto& annotation : map->mapView()->annotations())
            if (auto point = std::dynamic_pointer_cast<MapPointAnnotation>(annotation))
                shown.push_back(
                    {point->title(), point->subtitle(), point->coordinate().latitude, point->coordinate().longitude});
        return shown;
    }
    std::vector<std::string> pinTitles() const
    {
        std::vector<std::string> titles;
        for (const ShownPin& pin : pins())
            titles.push_back(pin.title);
        return titles;
    }
    // The addresses the geocoder was asked for, in order.
    static std::vector<std::string> searchedAddresses()
    {
        std::vector<std::string> addresses;
        for (const Json& call : OutsideApps::calls("map"))
            if (call.value("call", "") == "geocodeSearch")
                addresses.push_back(call.value("address", ""));
        return addresses;
    }

    static Json vendor(const std::string& address, const std::string& name, const std::string& vendorName)
    {
        return {{"fetchAddress", address}, {"name", name}, {"vendor", vendorName}};
    }

    // Places of the gazetteer, and one it does not know.
    static constexpr const char* kXinchengAddress = "呼和浩特市新城区中山东路12号";  // 40.8170, 111.6850
    static constexpr const char* kHuiminAddress = "呼和浩特市回民区新华大街58号";    // 40.8156, 111.6520
    static constexpr const char* kSaihanAddress = "呼和浩特市赛罕区大学东街31号";    // 40.8040, 111.7090
    static constexpr const char* kUnknownAddress = "火星基地一号";

    std::shared_ptr<MapViewController> map;
};
