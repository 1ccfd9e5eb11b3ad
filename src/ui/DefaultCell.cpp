/*
 * Builds the cell's pieces on demand. Each accessor hands its slot and a maker to lazy, which
 * fills the slot once and adds the new piece to ViewBack. ViewBack is itself made on first use and
 * added to the cell. The helpers in the anonymous namespace give the shared looks. Because each
 * piece is added as it is first asked for, pieces asked for later lie above earlier ones.
 */
#include "src/ui/DefaultCell.h"

#include "platform/graphics/UIFont.h"
#include "src/ui/Grey.h"

namespace {

// The looks the pieces share; each returns a new piece with a zero frame.
std::shared_ptr<UIImageView> clearImageView()
{
    auto v = UIImageView::create(CGRectZero);
    v->setBackgroundColor(UIColor::clearColor());
    return v;
}

// A line count of 0 lets the label use as many lines as its text needs.
std::shared_ptr<UILabel> clearLabel(int lines, const UIColor& colour)
{
    auto v = UILabel::create(CGRectZero);
    v->setNumberOfLines(lines);
    v->setBackgroundColor(UIColor::clearColor());
    v->setTextColor(colour);
    return v;
}

std::shared_ptr<UILabel> smallLabel()
{
    auto v = UILabel::create(CGRectZero);
    v->setFont(UIFont::systemFontOfSize(13));
    return v;
}

std::shared_ptr<UIButton> customButton()
{
    return UIButton::create(CGRectZero, UIButtonType::Custom);
}

std::shared_ptr<UIView> plainView(const UIColor& colour)
{
    auto v = UIView::create(CGRectZero);
    v->setBackgroundColor(colour);
    return v;
}

std::shared_ptr<UIView> lineView()
{
    return plainView(grey(204));
}

}  // namespace

// Only the base cell is set up here; no piece or panel is made yet.
DefaultCell::DefaultCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier))
{
}

template <class T, class Make>
std::shared_ptr<T> DefaultCell::lazy(std::shared_ptr<T>& slot, Make make)
{
    // A slot already filled, including one filled through a setter, is returned as it is and not
    // added to ViewBack.
    if (!slot) {
        slot = make();
        // ViewBack() makes the panel if needed. After setViewBack, new pieces go into the
        // replacement panel, while earlier ones stay where they were added.
        ViewBack()->addSubview(slot);
    }
    return slot;
}

std::shared_ptr<UIView> DefaultCell::ViewBack()
{
    // The panel is added to the cell itself, not to its content view. It stays zero-sized until
    // the screen sets its frame.
    if (!viewBack_) {
        viewBack_ = UIView::create(CGRectZero);
        viewBack_->setUserInteractionEnabled(true);
        viewBack_->setBackgroundColor(UIColor::whiteColor());
        addSubview(viewBack_);
    }
    return viewBack_;
}

std::shared_ptr<UIImageView> DefaultCell::firstHttpImageView()
{
    return lazy(firstHttpImageView_, [] {
        auto v = clearImageView();
        // Clipping keeps a scaled image inside the view's frame.
        v->setClipsToBounds(true);
        return v;
    });
}

std::shared_ptr<UIImageView> DefaultCell::firstImageView()
{
    return lazy(firstImageView_, clearImageView);
}
std::shared_ptr<UIImageView> DefaultCell::secondImageView()
{
    return lazy(secondImageView_, clearImageView);
}
std::shared_ptr<UIImageView> DefaultCell::thirdImageView()
{
    return lazy(thirdImageView_, clearImageView);
}

std::shared_ptr<UITextView> DefaultCell::firstTextView()
{
    return lazy(firstTextView_, [] {
        auto v = UITextView::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(15));
        v->setBackgroundColor(UIColor::whiteColor());
        v->setTextColor(grey(51));
        return v;
    });
}

std::shared_ptr<UILabel> DefaultCell::firstLabel()
{
    return lazy(firstLabel_, [] {
        // This label has 15 point text, grey 51, a clear background and unlimited lines.
        auto v = clearLabel(0, grey(51));
        v->setFont(UIFont::systemFontOfSize(15));
        return v;
    });
}

std::shared_ptr<UILabel> DefaultCell::secondLabel()
{
    return lazy(secondLabel_, [] { return clearLabel(0, grey(85)); });
}

std::shared_ptr<UILabel> DefaultCell::thirdLabel()
{
    // Labels three to five are limited to 4 lines and differ only in colour.
    return lazy(thirdLabel_, [] { return clearLabel(4, grey(85)); });
}

std::shared_ptr<UILabel> DefaultCell::fourthLabel()
{
    return lazy(fourthLabel_, [] { return clearLabel(4, UIColor::blackColor()); });
}

std::shared_ptr<UILabel> DefaultCell::fifthLabel()
{
    return lazy(fifthLabel_, [] { return clearLabel(4, UIColor::lightGrayColor()); });
}

std::shared_ptr<UILabel> DefaultCell::sixthLabel()
{
    return lazy(sixthLabel_, [] { return clearLabel(0, UIColor::lightGrayColor()); });
}

std::shared_ptr<UILabel> DefaultCell::seventhLabel()
{
    return lazy(seventhLabel_, [] { return clearLabel(0, UIColor::lightGrayColor()); });
}

std::shared_ptr<UILabel> DefaultCell::eighthLabel()
{
    // Labels eight to twelve share smallLabel: 13 point text, with the default colour and
    // background, which are not set to clear.
    return lazy(eighthLabel_, smallLabel);
}
std::shared_ptr<UILabel> DefaultCell::ninthLabel()
{
    return lazy(ninthLabel_, smallLabel);
}
std::shared_ptr<UILabel> DefaultCell::tenthLabel()
{
    return lazy(tenthLabel_, smallLabel);
}
std::shared_ptr<UILabel> DefaultCell::eleventhLabel()
{
    return lazy(eleventhLabel_, smallLabel);
}
std::shared_ptr<UILabel> DefaultCell::twelfthLabel()
{
    return lazy(twelfthLabel_, smallLabel);
}

std::shared_ptr<UIButton> DefaultCell::firstButton()
{
    return lazy(firstButton_, [] {
        auto v = customButton();
        // Only the first button gets a black normal title colour. The second and third keep the
        // default.
        v->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
        return v;
    });
}

std::shared_ptr<UIButton> DefaultCell::secondButton()
{
    return lazy(secondButton_, customButton);
}
std::shared_ptr<UIButton> DefaultCell::thirdButton()
{
    return lazy(thirdButton_, customButton);
}

std::shared_ptr<UISwitch> DefaultCell::firstSwitch()
{
    return lazy(firstSwitch_, [] {
        auto v = UISwitch::create(CGRectZero);
        v->setEnabled(true);
        return v;
    });
}

std::shared_ptr<RoundRectProgressView> DefaultCell::firstProgressView()
{
    return lazy(firstProgressView_, [] {
        auto v = RoundRectProgressView::create(CGRectZero);
        // The corners are rounded through the layer with a radius of 2. The track is light grey
        // 224.
        v->layer().cornerRadius = 2;
        v->setTrackTintColor(grey(224));
        return v;
    });
}

std::shared_ptr<UIView> DefaultCell::firstLineView()
{
    // Both line views are plain grey 204 views. The screen sets their frames and thickness.
    return lazy(firstLineView_, lineView);
}
std::shared_ptr<UIView> DefaultCell::secondLineView()
{
    return lazy(secondLineView_, lineView);
}

std::shared_ptr<UIView> DefaultCell::firstBgView()
{
    // Both background panels are white, inside ViewBack, and added in the order first asked for.
    return lazy(firstBgView_, [] { return plainView(UIColor::whiteColor()); });
}

std::shared_ptr<UIView> DefaultCell::secondBgView()
{
    return lazy(secondBgView_, [] { return plainView(UIColor::whiteColor()); });
}
