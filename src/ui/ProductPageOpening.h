#pragma once
// What an opener hands the product page before pushing it: the product record and where
// it was opened from. The product page (a UIViewController made by its class name)
// derives from it, so that the home list and its banner can open the page without
// knowing the page's own class.
#include "platform/foundation/JsonFwd.h"

#include <string>

class ProductPageOpening {
public:
    virtual ~ProductPageOpening() = default;

    // Whether the product comes from the phone-credit category of the home list.
    virtual bool check() const = 0;
    virtual void setCheck(bool check) = 0;
    // The ProductRecord the page shows.
    virtual const Json& infoDic() const = 0;
    virtual void setInfoDic(const Json& product) = 0;
    // "1" when opened from a home banner (the page then logs the banner's click); empty
    // otherwise.
    virtual std::string banner() const = 0;
    virtual void setBanner(const std::string& banner) = 0;
    // The banner's poster id, sent with the click log; empty when not opened from one.
    virtual std::string bannerId() const = 0;
    virtual void setBannerId(const std::string& bannerId) = 0;
};
