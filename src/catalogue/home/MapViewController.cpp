/*
 * Fetches the chosen city's vendor entries, geocodes their addresses one at a time, and pins the
 * located ones on the map. getProductInfo fills three parallel arrays, and setFrame searches the
 * address at index_. Each answer or error reaches geocoded, which copies a located entry into the
 * use arrays. It then either searches the next address or, after the last, hands the count of
 * located entries to poiSearch. A search starts only from the vendor answer or from the previous
 * search's outcome, so outcomes arrive in address order.
 */
#include "src/catalogue/home/MapViewController.h"

#include "platform/services/MapAnnotationView.h"
#include "platform/services/MapServices.h"
#include "platform/services/ServiceSettings.h"
#include "platform/uikit/ClassRegistry.h"
#include "src/catalogue/home/VendorEntries.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/WyConfig.h"
#include "src/ui/ScreenMetrics.h"

namespace {

// The map service's key, the one start-up registers for the map view.
constexpr const char* kMapKeySetting = "mapApiKey";

MORAVI_REGISTER_CONTROLLER(MapViewController);

}  // namespace

void MapViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTopViewWithTitle("");

    mapView_ = MapView::create(contentFrame());
    mapView_->setShowsUserLocation(true);
    mapView_->setUserTrackingMode(MapUserTrackingMode::Follow, true);
    mapView_->setDelegate(weakSelfAs<MapViewDelegate>());
    view()->addSubview(mapView_);

    getProductInfo();
}

void MapViewController::getProductInfo()
{
    // With no configured city, an empty id is sent.
    const std::string cityId = WyConfig::currentConfig().cityId().value_or("");
    request<MapViewController>(kRequestProductVendors, {cityId}, nullptr,
        [](MapViewController& self, bool success, const ServiceAnswer& answer) {
            if (!success)
                return;
            // Comparing against the size before the answer means an answer that adds no entries,
            // including an unreadable one, starts no search.
            const std::size_t before = self.addressArray_.size();
            // The three arrays grow together, so one index names the same entry in each.
            for (VendorEntry& entry : VendorEntries::read(answer.value())) {
                self.addressArray_.push_back(std::move(entry.address));
                self.nameArray_.push_back(std::move(entry.name));
                self.vendorArray_.push_back(std::move(entry.vendor));
            }
            if (self.addressArray_.size() > before)
                self.setFrame();
        });
}

bool MapViewController::isGeocoding() const
{
    // A negative or past-the-end index means no search is pending. With three addresses, index_ 3
    // ends the chain.
    return index_ >= 0 && std::size_t(index_) < addressArray_.size();
}

void MapViewController::setFrame()
{
    if (!isGeocoding())
        return;
    // The key is set again before every search, and each address gets a new Geocoder that replaces
    // the previous one.
    MapServices::sharedServices().setApiKey(ServiceSettings::value(kMapKeySetting));
    search_ = Geocoder::create();
    search_->setDelegate(weakSelfAs<GeocodeSearchDelegate>());
    search_->geocodeSearch(GeocodeSearchRequest{addressArray_[std::size_t(index_)], ""});
}

void MapViewController::onGeocodeSearchDone(const GeocodeSearchRequest&, const GeocodeSearchResponse& response)
{
    // Only the first geocode is used; an empty result counts as not found.
    geocoded(response.geocodes.empty() ? nullptr : &response.geocodes.front());
}

void MapViewController::didFailWithError(const GeocodeSearchRequest&, const NSError&)
{
    geocoded(nullptr);
}

void MapViewController::geocoded(const Geocode* place)
{
    // An outcome that arrives after the last address changes nothing.
    if (!isGeocoding())
        return;
    const auto at = std::size_t(index_);
    if (place) {
        altitudeArray_.push_back(place->location);
        // The use arrays stay as long as altitudeArray_, so pin i takes its title and subtitle
        // from the same entry. A missing vendor or name becomes an empty string.
        useVendorArray_.push_back(at < vendorArray_.size() ? vendorArray_[at] : std::string());
        useNameArray_.push_back(at < nameArray_.size() ? nameArray_[at] : std::string());
        useAddressArray_.push_back(addressArray_[at]);
    }
    ++index_;
    if (isGeocoding()) {
        setFrame();
        return;
    }
    // With addresses A, B and C where B is not found, the use arrays hold A and C, poiIndex_
    // becomes 2, and two pins are placed.
    poiIndex_ = std::int64_t(altitudeArray_.size());
    poiSearch();
}

void MapViewController::poiSearch()
{
    // Without the map there is nothing to pin on.
    if (!mapView_)
        return;
    for (std::size_t i = 0; i < std::size_t(poiIndex_) && i < altitudeArray_.size(); ++i) {
        auto point = MapPointAnnotation::create();
        point->setCoordinate({altitudeArray_[i].latitude, altitudeArray_[i].longitude});
        // A vendor "V" with an empty product name gives the title "V-".
        point->setTitle(useVendorArray_[i] + "-" + useNameArray_[i]);
        point->setSubtitle(useAddressArray_[i]);
        mapView_->addAnnotation(point);
    }
}

std::shared_ptr<MapAnnotationView> MapViewController::viewForAnnotation(
    MapView& mapView, const std::shared_ptr<MapAnnotation>& annotation)
{
    if (!std::dynamic_pointer_cast<MapPointAnnotation>(annotation))
        return nullptr;
    // A reused view may be of another kind, so only a pin view gets the drop animation and the
    // purple colour.
    std::shared_ptr<MapAnnotationView> view = mapView.dequeueReusableAnnotationViewWithIdentifier(kPinReuseIdentifier);
    if (!view)
        view = MapPinAnnotationView::create(annotation, kPinReuseIdentifier);
    view->setCanShowCallout(true);
    view->setDraggable(true);
    if (auto* pin = dynamic_cast<MapPinAnnotationView*>(view.get())) {
        pin->setAnimatesDrop(true);
        pin->setPinColor(MapPinAnnotationColor::Purple);
    }
    return view;
}
