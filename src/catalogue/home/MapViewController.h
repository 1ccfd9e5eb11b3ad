#pragma once
// MapViewController: where the gifts of the chosen city can be fetched. The screen asks
// the server for the city's vendor entries, geocodes each entry's pickup address with
// the map service, one address after the other, and then puts one purple pin per located
// entry on a map that follows the user's own position. A pin's callout shows
// "vendor-product" over the address.
//
// An address the geocoder does not know, or cannot search (it reports an error), gets no
// pin; the others still do. A failed or unreadable vendor answer shows nothing: the map
// keeps the user's position only, without a tip. The map is never moved to the pins.
//
// Made at each tap on a locate or map button (by class name); every opening asks the
// server and geocodes again. Main thread only.
#include "platform/services/Geocoder.h"
#include "platform/services/MapView.h"
#include "src/ui/BaseViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MapViewController : public BaseViewController, public GeocodeSearchDelegate, public MapViewDelegate {
    MORAVI_CREATE(MapViewController)

    // The reuse identifier of the vendors' pins.
    static constexpr const char* kPinReuseIdentifier = "pointReuseIndentifier";

    // ---- Life cycle ----
    // Empty title bar with the back button, the map below it, then the vendor request.
    void viewDidLoad() override;

    // ---- Steps ----
    // The city's vendor entries (request 24, no overlay); the geocoding starts when the
    // answer lists at least one entry with an address.
    void getProductInfo();
    // Registers the map key and searches the address at `index` with a new search object.
    void setFrame();
    // One pin per located entry, added to the map.
    void poiSearch();

    // ---- Geocoding answers (the search object's delegate) ----
    // The first geocode, when there is one, is the entry's place; then the next address.
    void onGeocodeSearchDone(const GeocodeSearchRequest& request, const GeocodeSearchResponse& response) override;
    // An address the service cannot search has no place; the next address follows.
    void didFailWithError(const GeocodeSearchRequest& request, const NSError& error) override;

    // ---- The map's delegate ----
    // A purple pin that drops in, can be dragged and shows a callout, for a vendor's
    // point; none for the user's own position (the map draws its own mark).
    std::shared_ptr<MapAnnotationView> viewForAnnotation(
        MapView& mapView, const std::shared_ptr<MapAnnotation>& annotation) override;

    // ---- State ----
    const std::shared_ptr<MapView>& mapView() const { return mapView_; }
    // The search object of the address being geocoded.
    const std::shared_ptr<Geocoder>& search() const { return search_; }
    // The position in addressArray of the address being geocoded.
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t index) { index_ = index; }
    // The number of pins placed by poiSearch.
    std::int64_t poiIndex() const { return poiIndex_; }
    // The entries' addresses, product names and vendor names, in the answer's order.
    const std::vector<std::string>& addressArray() const { return addressArray_; }
    void setAddressArray(std::vector<std::string> addresses) { addressArray_ = std::move(addresses); }
    const std::vector<std::string>& nameArray() const { return nameArray_; }
    void setNameArray(std::vector<std::string> names) { nameArray_ = std::move(names); }
    const std::vector<std::string>& vendorArray() const { return vendorArray_; }
    void setVendorArray(std::vector<std::string> vendors) { vendorArray_ = std::move(vendors); }
    // The located entries: their places and, in parallel, their address, name and vendor.
    const std::vector<MapGeoPoint>& altitudeArray() const { return altitudeArray_; }
    const std::vector<std::string>& useAddressArray() const { return useAddressArray_; }
    const std::vector<std::string>& useNameArray() const { return useNameArray_; }
    const std::vector<std::string>& useVendorArray() const { return useVendorArray_; }

protected:
    MapViewController() = default;

private:
    // Whether an address is being geocoded (an answer after the last one is ignored).
    bool isGeocoding() const;
    // Keeps the place of the entry at `index`, when it has one, and moves on.
    void geocoded(const Geocode* place);

    std::shared_ptr<MapView> mapView_;
    std::shared_ptr<Geocoder> search_;
    std::int64_t index_ = 0;
    std::int64_t poiIndex_ = 0;
    std::vector<std::string> addressArray_;
    std::vector<std::string> nameArray_;
    std::vector<std::string> vendorArray_;
    std::vector<MapGeoPoint> altitudeArray_;
    std::vector<std::string> useAddressArray_;
    std::vector<std::string> useNameArray_;
    std::vector<std::string> useVendorArray_;
};
