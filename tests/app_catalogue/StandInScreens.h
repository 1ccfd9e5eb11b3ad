#pragma once
// Stand-ins for the screens the home screen opens by class name while their own classes
// are not in this build (the product page). A stand-in
// is registered only when the class is missing and removed again afterwards.
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIViewController.h"
#include "src/ui/ProductPageOpening.h"

#include <algorithm>
#include <string>
#include <vector>

class StandInProductPage : public UIViewController, public ProductPageOpening {
    MORAVI_CREATE(StandInProductPage)
    bool check() const override { return check_; }
    void setCheck(bool check) override { check_ = check; }
    const Json& infoDic() const override { return infoDic_; }
    void setInfoDic(const Json& product) override { infoDic_ = product; }
    std::string banner() const override { return banner_; }
    void setBanner(const std::string& banner) override { banner_ = banner; }
    std::string bannerId() const override { return bannerId_; }
    void setBannerId(const std::string& bannerId) override { bannerId_ = bannerId; }

protected:
    StandInProductPage() = default;

private:
    bool check_ = false;
    Json infoDic_;
    std::string banner_;
    std::string bannerId_;
};

// Registers the stand-ins of the missing classes while it lives.
class StandInScreens {
public:
    StandInScreens() { addIfMissing<StandInProductPage>("ProductInfoViewController"); }
    ~StandInScreens()
    {
        for (const auto& name : added_)
            ControllerRegistry::shared().remove(name);
    }
    StandInScreens(const StandInScreens&) = delete;
    StandInScreens& operator=(const StandInScreens&) = delete;

    // Whether `name` is one of the stand-ins (its own class is not in this build).
    bool isStandIn(const std::string& name) const
    {
        return std::find(added_.begin(), added_.end(), name) != added_.end();
    }

private:
    template <class T>
    void addIfMissing(const std::string& name)
    {
        if (ControllerRegistry::shared().contains(name))
            return;
        ControllerRegistry::shared().add<T>(name);
        added_.push_back(name);
    }
    std::vector<std::string> added_;
};
