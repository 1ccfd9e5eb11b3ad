/*
 * Gives the user-location annotation a default-constructed coordinate until its first fix arrives.
 */
#include "platform/services/MapAnnotation.h"

CLLocationCoordinate2D MapUserLocation::coordinate() const
{
    return location_ ? location_->coordinate() : CLLocationCoordinate2D{};
}
