#pragma once
// The ticket screens against the fake back-end: a window with a navigation controller,
// the device identifier of the sample device "demo-imei-0001" (usable ticket 201 of
// 青城百货, expired 202, fetched "203" of 草原日用), logged off unless a test logs in.
// The bundle is the application's, with a stand-in picture for each image of these
// screens that it does not hold yet, so that rows show which image they ask for.
#include "platform/foundation/NSBundle.h"
#include "platform/graphics/UIImage.h"
#include "tests/app_ui/BackendScreenFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>

class TicketScreenFixture : public BackendScreenFixture {
protected:
    // The list requests of the sample device, as the fake back-end keys them.
    static constexpr const char* kUsableOfDevice =
        "user/prizes?page=1&page.size=100&search_EQ_status=0&search_EQ_imei=demo-imei-0001";
    static constexpr const char* kUnusableOfDevice =
        "user/prizes?page=1&page.size=100&search_GT_status=-2&search_NEQ_status=0&search_EQ_imei=demo-imei-0001";

    void SetUp() override
    {
        BackendScreenFixture::SetUp();
        useBundleWithTicketImages();
    }

    void TearDown() override
    {
        BackendScreenFixture::TearDown();
        NSBundle::setMainBundlePath("");
        UIImage::clearNamedCache();
    }

private:
    void useBundleWithTicketImages()
    {
        namespace fs = std::filesystem;
        const fs::path real = NSBundle::mainBundle().resourcePath();
        for (const auto& entry : fs::directory_iterator(real))
            fs::create_symlink(entry.path(), fs::path(bundle.path()) / entry.path().filename());
        for (const char* name : {"usableTicket", "unUsableTicket", "receiveButton", "deleteTicket", "statu1", "statu-1",
                 "userHead", "rightCell", "myTicketCell_0", "myTicketCell_1", "myTicketCell_2", "myTicketCell_3",
                 "myTicketCell_4"}) {
            const fs::path picture = fs::path(bundle.path()) / (std::string(name) + "@2x.png");
            if (!fs::exists(picture) && !fs::exists(fs::path(bundle.path()) / (std::string(name) + ".png")))
                fs::copy_file(real / "loading1@2x.png", picture);
        }
        NSBundle::setMainBundlePath(bundle.path());
        UIImage::clearNamedCache();
    }

protected:
    TempDir bundle;
};
