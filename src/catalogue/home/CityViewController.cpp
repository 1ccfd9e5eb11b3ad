/*
 * Runs the city chooser. It is a one-section table whose first three rows are fixed (a header, the
 * located city, another header) and whose remaining rows are the server's cities in order, so city
 * i sits at row i + 3. viewDidLoad asks for location permission when it is undetermined and starts
 * the location manager. The first fix stops updates and is reverse geocoded, and the placemark's
 * address dictionary, held in test_, feeds the located row. Choosing a row stores the city in the
 * shared configuration, pops the screen and posts two refresh notifications.
 */
#include "src/catalogue/home/CityViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/services/CLGeocoder.h"
#include "platform/uikit/ClassRegistry.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/WyConfig.h"
#include "src/ui/DefaultCell.h"
#include "src/ui/ScreenMetrics.h"

namespace {

constexpr long kLocatedHeaderRow = 0;
constexpr long kLocatedRow = 1;
constexpr long kAllCitiesHeaderRow = 2;
constexpr long kFirstCityRow = 3;
constexpr CGFloat kRowHeight = 50;
// Updates come only after a move of at least 10 metres.
constexpr CLLocationDistance kDistanceFilter = 10;
constexpr double kLetterTipSeconds = 2.0;
constexpr const char* kCellIdentifier = "cellIdentifier";
constexpr const char* kLocating = "正在获取···";

bool isHeaderRow(long row)
{
    return row == kLocatedHeaderRow || row == kAllCitiesHeaderRow;
}

MORAVI_REGISTER_CONTROLLER(CityViewController);

}  // namespace

void CityViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("选择城市");
}

void CityViewController::setCityArray(const Json& cities)
{
    cityArray_ = cities;
    // The letters are recomputed on every call, so the side index always matches the stored list;
    // the table reloads only once the view is loaded.
    sectionTitles_ = CityIndex::lettersOf(cities);
    if (isViewLoaded())
        tableView()->reloadData();
}

std::shared_ptr<CLLocationManager> CityViewController::locationManager()
{
    if (!locationManager_) {
        locationManager_ = CLLocationManager::create();
        locationManager_->setDelegate(weakSelfAs<CLLocationManagerDelegate>());
        locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
        locationManager_->setDistanceFilter(kDistanceFilter);
    }
    return locationManager_;
}

void CityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Systems that ask the user first get asked once; without permission no fix comes and
    // the located row keeps waiting.
    if (CLLocationManager::authorizationStatus() == kCLAuthorizationStatusNotDetermined)
        locationManager()->requestWhenInUseAuthorization();
    locationManager()->startUpdatingLocation();
    tableView()->setFrame(contentFrame());
}

void CityViewController::didUpdateToLocation(
    CLLocationManager& manager, const std::shared_ptr<CLLocation>& newLocation, const std::shared_ptr<CLLocation>&)
{
    // Updates stop at the first fix, so one location is geocoded per start, and a later move does
    // not locate the user again.
    manager.stopUpdatingLocation();
    if (!newLocation)
        return;
    const CLLocationCoordinate2D at = newLocation->coordinate();
    NSLog("%s [Line %d] %f, %f", "-[CityViewController locationManager:didUpdateToLocation:fromLocation:]", __LINE__,
        at.latitude, at.longitude);
    // The geocoder's answer comes even when the geocoder itself is gone; a screen that is
    // gone by then ignores it. A failure or an empty answer changes nothing.
    CLGeocoder::create()->reverseGeocodeLocation(newLocation,
        [weak = weakSelfAs<CityViewController>()](
            const std::vector<std::shared_ptr<CLPlacemark>>& placemarks, const std::optional<NSError>&) {
            auto self = weak.lock();
            if (!self)
                return;
            for (const auto& placemark : placemarks) {
                if (!placemark)
                    continue;
                // Each non-null placemark replaces the stored dictionary and reloads the table, so
                // the last one in the answer is what the located row shows.
                self->test_ = placemark->addressDictionary();
                self->tableView()->reloadData();
                NSLog("%s [Line %d] %@", "-[CityViewController locationManager:didUpdateToLocation:fromLocation:]",
                    __LINE__, Records::field(self->test_, "City"));
            }
        });
}

std::optional<std::string> CityViewController::locatedCityName() const
{
    const Json& city = Records::field(test_, "City");
    // A missing, non-text or empty "City" counts as not located, and the row keeps the waiting
    // text.
    if (!city.is_string() || city.get_ref<const std::string&>().empty())
        return std::nullopt;
    return city.get<std::string>();
}

// ---- Table ----

long CityViewController::numberOfRowsInSection(UITableView*, long)
{
    // The three fixed rows always show: an empty or non-array city list still gives 3 rows.
    return long(cityArray_.is_array() ? cityArray_.size() : 0) + kFirstCityRow;
}

CGFloat CityViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

std::string CityViewController::rowText(long row) const
{
    switch (row) {
    case kLocatedHeaderRow: return "当前定位城市";
    case kLocatedRow: return locatedCityName().value_or(kLocating);
    case kAllCitiesHeaderRow: return "全部城市";
    // Rows from 3 on map to city row - 3: row 5 shows the third city's name.
    default: return Records::textOrEmpty(Records::element(cityArray_, std::size_t(row - kFirstCityRow)), "name");
    }
}

std::shared_ptr<UITableViewCell> CityViewController::cellForRowAtIndexPath(
    UITableView* table, const NSIndexPath& indexPath)
{
    if (!table)
        return nullptr;
    auto cell = std::dynamic_pointer_cast<DefaultCell>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = DefaultCell::create(UITableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    const long row = indexPath.row;
    cell->setBackgroundColor(isHeaderRow(row) ? UIColor::rgb255(237, 237, 237) : UIColor::whiteColor());
    auto label = cell->firstLabel();
    label->setText(rowText(row));
    label->setFrame(CGRectMake(0, 0, table->bounds().size.width, kRowHeight));
    label->setTextColor(UIColor::blackColor());
    // Cells are reused, so every row sets the city id, clearing it on the fixed rows; otherwise a
    // header could carry an earlier city's id.
    if (row >= kFirstCityRow) {
        cell->secondLabel()->setHidden(true);
        cell->setCityId(Records::text(Records::element(cityArray_, std::size_t(row - kFirstCityRow)), "id"));
    } else {
        cell->setCityId(std::nullopt);
    }
    return cell;
}

long CityViewController::sectionForSectionIndexTitle(UITableView* table, const std::string& title, long)
{
    // If the first city under "B" is at position 4, the table scrolls to row 7. A letter with no
    // city only shows the tip.
    if (auto position = CityIndex::firstCityOf(cityArray_, title); position && table)
        table->scrollToRowAtIndexPath(
            NSIndexPath::indexPathForRow(long(*position) + kFirstCityRow, 0), UITableViewScrollPosition::Top, true);
    showHUDText(title, kLetterTipSeconds);
    // The list is one section: the row is shown above, so the table has no section to jump to.
    return -1;
}

std::optional<CityIndex::Choice> CityViewController::choiceAt(long row) const
{
    // The located row maps to a server city only when the geocoded name matches one through
    // cityNamed. Otherwise a tap on it does nothing, as on the header rows.
    if (row == kLocatedRow) {
        const std::optional<std::string> located = locatedCityName();
        const auto position = located ? CityIndex::cityNamed(cityArray_, *located) : std::nullopt;
        return position ? CityIndex::choiceOf(cityArray_[*position]) : std::nullopt;
    }
    if (row < kFirstCityRow)
        return std::nullopt;
    return CityIndex::choiceOf(Records::element(cityArray_, std::size_t(row - kFirstCityRow)));
}

void CityViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (auto city = choiceAt(indexPath.row))
        choose(*city);
}

void CityViewController::choose(const CityIndex::Choice& city)
{
    // The configuration is written before the pop and the notifications, so by the time
    // refreshData and refreshCityData go out it already holds the new name and id.
    auto& config = WyConfig::currentConfig();
    config.setCityName(city.name);
    config.setCityId(city.id);
    // Held until the notifications are out: popping lets go of this screen.
    auto keep = shared_from_this();
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.postNotificationName(NotificationName::refreshData);
    centre.postNotificationName(NotificationName::refreshCityData);
}
