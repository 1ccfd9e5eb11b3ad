#include "src/ui/DefaultCell.h"

#include "platform/graphics/UIFont.h"

namespace {
UIColor grey(double level) { return UIColor::white(level / 255); }
} // namespace

DefaultCell::DefaultCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier))
{
}

template <class T>
std::shared_ptr<T> DefaultCell::adopt(std::shared_ptr<T>& slot, std::shared_ptr<T> made)
{
    slot = std::move(made);
    ViewBack()->addSubview(slot);
    return slot;
}

std::shared_ptr<UIView> DefaultCell::ViewBack()
{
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
    if (!firstHttpImageView_) {
        auto v = UIImageView::create(CGRectZero);
        v->setBackgroundColor(UIColor::clearColor());
        v->setClipsToBounds(true);
        adopt(firstHttpImageView_, std::move(v));
    }
    return firstHttpImageView_;
}

std::shared_ptr<UIImageView> DefaultCell::firstImageView()
{
    if (!firstImageView_) {
        auto v = UIImageView::create(CGRectZero);
        v->setBackgroundColor(UIColor::clearColor());
        adopt(firstImageView_, std::move(v));
    }
    return firstImageView_;
}

std::shared_ptr<UIImageView> DefaultCell::secondImageView()
{
    if (!secondImageView_) {
        auto v = UIImageView::create(CGRectZero);
        v->setBackgroundColor(UIColor::clearColor());
        adopt(secondImageView_, std::move(v));
    }
    return secondImageView_;
}

std::shared_ptr<UIImageView> DefaultCell::thirdImageView()
{
    if (!thirdImageView_) {
        auto v = UIImageView::create(CGRectZero);
        v->setBackgroundColor(UIColor::clearColor());
        adopt(thirdImageView_, std::move(v));
    }
    return thirdImageView_;
}

std::shared_ptr<UITextView> DefaultCell::firstTextView()
{
    if (!firstTextView_) {
        auto v = UITextView::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(15));
        v->setBackgroundColor(UIColor::whiteColor());
        v->setTextColor(grey(51));
        adopt(firstTextView_, std::move(v));
    }
    return firstTextView_;
}

std::shared_ptr<UILabel> DefaultCell::firstLabel()
{
    if (!firstLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(0);
        v->setFont(UIFont::systemFontOfSize(15));
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(grey(51));
        adopt(firstLabel_, std::move(v));
    }
    return firstLabel_;
}

std::shared_ptr<UILabel> DefaultCell::secondLabel()
{
    if (!secondLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(0);
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(grey(85));
        adopt(secondLabel_, std::move(v));
    }
    return secondLabel_;
}

std::shared_ptr<UILabel> DefaultCell::thirdLabel()
{
    if (!thirdLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(4);
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(grey(85));
        adopt(thirdLabel_, std::move(v));
    }
    return thirdLabel_;
}

std::shared_ptr<UILabel> DefaultCell::fourthLabel()
{
    if (!fourthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(4);
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(UIColor::blackColor());
        adopt(fourthLabel_, std::move(v));
    }
    return fourthLabel_;
}

std::shared_ptr<UILabel> DefaultCell::fifthLabel()
{
    if (!fifthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(4);
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(UIColor::lightGrayColor());
        adopt(fifthLabel_, std::move(v));
    }
    return fifthLabel_;
}

std::shared_ptr<UILabel> DefaultCell::sixthLabel()
{
    if (!sixthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(0);
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(UIColor::lightGrayColor());
        adopt(sixthLabel_, std::move(v));
    }
    return sixthLabel_;
}

std::shared_ptr<UILabel> DefaultCell::seventhLabel()
{
    if (!seventhLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setNumberOfLines(0);
        v->setBackgroundColor(UIColor::clearColor());
        v->setTextColor(UIColor::lightGrayColor());
        adopt(seventhLabel_, std::move(v));
    }
    return seventhLabel_;
}

std::shared_ptr<UILabel> DefaultCell::eighthLabel()
{
    if (!eighthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(13));
        adopt(eighthLabel_, std::move(v));
    }
    return eighthLabel_;
}

std::shared_ptr<UILabel> DefaultCell::ninthLabel()
{
    if (!ninthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(13));
        adopt(ninthLabel_, std::move(v));
    }
    return ninthLabel_;
}

std::shared_ptr<UILabel> DefaultCell::tenthLabel()
{
    if (!tenthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(13));
        adopt(tenthLabel_, std::move(v));
    }
    return tenthLabel_;
}

std::shared_ptr<UILabel> DefaultCell::eleventhLabel()
{
    if (!eleventhLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(13));
        adopt(eleventhLabel_, std::move(v));
    }
    return eleventhLabel_;
}

std::shared_ptr<UILabel> DefaultCell::twelfthLabel()
{
    if (!twelfthLabel_) {
        auto v = UILabel::create(CGRectZero);
        v->setFont(UIFont::systemFontOfSize(13));
        adopt(twelfthLabel_, std::move(v));
    }
    return twelfthLabel_;
}

std::shared_ptr<UIButton> DefaultCell::firstButton()
{
    if (!firstButton_) {
        auto v = UIButton::create(CGRectZero, UIButtonType::Custom);
        v->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
        adopt(firstButton_, std::move(v));
    }
    return firstButton_;
}

std::shared_ptr<UIButton> DefaultCell::secondButton()
{
    if (!secondButton_) {
        auto v = UIButton::create(CGRectZero, UIButtonType::Custom);
        adopt(secondButton_, std::move(v));
    }
    return secondButton_;
}

std::shared_ptr<UIButton> DefaultCell::thirdButton()
{
    if (!thirdButton_) {
        auto v = UIButton::create(CGRectZero, UIButtonType::Custom);
        adopt(thirdButton_, std::move(v));
    }
    return thirdButton_;
}

std::shared_ptr<UISwitch> DefaultCell::firstSwitch()
{
    if (!firstSwitch_) {
        auto v = UISwitch::create(CGRectZero);
        v->setEnabled(true);
        adopt(firstSwitch_, std::move(v));
    }
    return firstSwitch_;
}

std::shared_ptr<RoundRectProgressView> DefaultCell::firstProgressView()
{
    if (!firstProgressView_) {
        auto v = RoundRectProgressView::create(CGRectZero);
        v->layer().cornerRadius = 2;
        v->setTrackTintColor(grey(224));
        adopt(firstProgressView_, std::move(v));
    }
    return firstProgressView_;
}

std::shared_ptr<UIView> DefaultCell::firstLineView()
{
    if (!firstLineView_) {
        auto v = UIView::create(CGRectZero);
        v->setBackgroundColor(grey(204));
        adopt(firstLineView_, std::move(v));
    }
    return firstLineView_;
}

std::shared_ptr<UIView> DefaultCell::secondLineView()
{
    if (!secondLineView_) {
        auto v = UIView::create(CGRectZero);
        v->setBackgroundColor(grey(204));
        adopt(secondLineView_, std::move(v));
    }
    return secondLineView_;
}

std::shared_ptr<UIView> DefaultCell::firstBgView()
{
    if (!firstBgView_) {
        auto v = UIView::create(CGRectZero);
        v->setBackgroundColor(UIColor::whiteColor());
        adopt(firstBgView_, std::move(v));
    }
    return firstBgView_;
}

std::shared_ptr<UIView> DefaultCell::secondBgView()
{
    if (!secondBgView_) {
        auto v = UIView::create(CGRectZero);
        v->setBackgroundColor(UIColor::whiteColor());
        adopt(secondBgView_, std::move(v));
    }
    return secondBgView_;
}
