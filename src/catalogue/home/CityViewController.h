#pragma once
// CityViewController: the city choice, opened from the home screen's city button with the
// cities the server listed. One list: the header "当前定位城市", the city the device stands
// in (located and reverse-geocoded when the screen loads), the header "全部城市", then the
// server's cities in the server's order, with an index of their initials at the right.
//
// Choosing a city stores its id and name in the configuration, goes back and posts
// "refreshData", then "refreshCityData", so that the home list reloads for it. The located
// row stands for the server city of that name; when the server lists no such city, or
// nothing is located yet, it cannot be chosen.
#include "platform/foundation/Json.h"
#include "platform/services/CLLocationManager.h"
#include "src/catalogue/home/CityIndex.h"
#include "src/ui/BaseViewController.h"
#include "src/ui/CityChoiceOpening.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CityViewController : public BaseViewController, public CLLocationManagerDelegate, public CityChoiceOpening {
    MORAVI_CREATE(CityViewController)

    // The server's CityRecords; JSON null while the home screen has none.
    const Json& cityArray() const override { return cityArray_; }
    void setCityArray(const Json& cities) override;

    // Best accuracy, a 10-metre filter, this screen its delegate; made on first access.
    std::shared_ptr<CLLocationManager> locationManager();
    // The address dictionary of the last place reverse geocoding found; JSON null until then.
    const Json& test() const { return test_; }
    // The index letters: the initials of the listed cities, A to Z.
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }

    // Starts locating and places the list below the title bar.
    void viewDidLoad() override;
    // The first fix: locating stops and the fix is reverse-geocoded.
    void didUpdateToLocation(CLLocationManager& manager, const std::shared_ptr<CLLocation>& newLocation,
        const std::shared_ptr<CLLocation>& oldLocation) override;

    // ---- Table: three fixed rows, then one row per city ----
    long numberOfSectionsInTableView(UITableView* tableView) override { return 1; }
    long numberOfRowsInSection(UITableView* tableView, long section) override;
    CGFloat heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView* tableView) override { return sectionTitles_; }
    // Scrolls to the letter's first city and shows the letter as a tip.
    long sectionForSectionIndexTitle(UITableView* tableView, const std::string& title, long index) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    CityViewController() = default;
    // The title bar "选择城市".
    void initialize() override;

private:
    // The located city's name as the geocoder gave it; none while nothing is located.
    std::optional<std::string> locatedCityName() const;
    std::string rowText(long row) const;
    // What choosing the row stores; none for the headers, a located city the server does
    // not list, and a record without a name or id.
    std::optional<CityIndex::Choice> choiceAt(long row) const;
    void choose(const CityIndex::Choice& city);

    Json cityArray_;
    std::shared_ptr<CLLocationManager> locationManager_;
    Json test_;
    std::vector<std::string> sectionTitles_;
};
