#pragma once
// NoteViewController: the page of a web poster: its "url" in a web view below a grey strip
// with a back button on top, and no title bar. Opening it logs the poster's click with the
// server.
#include "platform/foundation/Json.h"
#include "src/ui/BaseViewController.h"

#include <memory>

class NoteViewController : public BaseViewController {
    MORAVI_CREATE(NoteViewController)

    // The web poster's PosterRecord, set by the opener before the page shows.
    const Json& infoDic() const { return infoDic_; }
    void setInfoDic(Json poster) { infoDic_ = std::move(poster); }

    // The grey strip with the back button, made on first access and added to the view.
    std::shared_ptr<UIView> topView();
    void setTopView(std::shared_ptr<UIView> view) { topView_ = std::move(view); }

    // The web page, the strip above it, then the click log.
    void viewDidLoad() override;
    // The status bar lies on the pale grey strip: the default style's dark ink reads there.
    UIStatusBarStyle preferredStatusBarStyle() const override;
    // Pops the page.
    void goBackView();
    // The click log (request 25) with the poster's "url" as "keyValue" (the empty text
    // when the poster has none); its answer is ignored.
    void updateList();

protected:
    NoteViewController() = default;

private:
    Json infoDic_;
    std::shared_ptr<UIView> topView_;
};
