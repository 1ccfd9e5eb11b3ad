#pragma once
// The four full-screen guide pages shared by the first-launch guide (UserGuideView) and the
// usage guide (UseGuideView): a paged scroll view over the images "userGuide_1" to
// "userGuide_4" (suffix "-4s" on a 640 x 960 pixel screen, "-6p" otherwise), with an
// invisible start area on the last page.
//
// A page's image (a screen of pixels) is read when the page comes into view, and the next
// page's ahead of the person paging on: once the run loop turns after the guide is made,
// and whenever the guide moves. The first frame of the guide costs one page, and no more
// than the page in view and the next are read until the person pages on.
//
// The guide ends when the start area is tapped, when the last page is dragged more than
// 70 points beyond the end, or when the last page is tapped outside the start area (the
// tap moves a whole page beyond the end). It ends once: the scroll events that follow
// the end do not end it again. Subclasses say what ending does.
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"

#include <memory>
#include <string>
#include <vector>

class BaseViewController;

class GuidePagesView : public UIScrollView, public UIScrollViewDelegate {
public:
    ~GuidePagesView() override;

    // The screen that shows the guide. Held weakly: the screen owns this view.
    std::shared_ptr<BaseViewController> superVC() const { return superVC_.lock(); }
    void setSuperVC(std::weak_ptr<BaseViewController> screen) { superVC_ = std::move(screen); }

    // Moves one page width to the right at once (a tap on a page).
    void changePage();
    // Ends the guide when the offset lies more than 70 points beyond the last page.
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    // The start area's action.
    void intoAction();

    bool hasEnded() const { return ended_; }
    // The start area on the last page (in that page's coordinates).
    const std::shared_ptr<UIButton>& startButton() const { return startButton_; }

    // "-4s" when the main screen's mode is 640 x 960 pixels, else "-6p".
    static std::string pageImageSuffix();
    // The four page image names for this screen.
    static std::vector<std::string> pageImageNames();
    // The start area's frame for this screen.
    static CGRect startButtonFrame();
    // How far beyond the last page a drag must go to end the guide.
    static constexpr CGFloat endDragDistance = 70;

protected:
    GuidePagesView();
    // Lays out the pages (the platform's init: on the main screen's size).
    void initialize() override;
    // What ending the guide does; runs at most once.
    virtual void endGuide() = 0;
    void contentOffsetDidChange() override;

private:
    void finish();
    // Gives the pages in view their images, and with `ahead` the page after them.
    void loadPageImages(bool ahead);

    std::weak_ptr<BaseViewController> superVC_;
    std::vector<std::shared_ptr<UIImageView>> pages_;
    std::vector<std::string> pageNames_;
    std::shared_ptr<UIButton> startButton_;
    bool ended_ = false;
};
