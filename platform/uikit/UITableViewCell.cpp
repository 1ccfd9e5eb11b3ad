/*
 * Builds and lays out one table row: a content view holding text labels and an image view, a drawn
 * or custom accessory at the right edge, optional background and selected-background views, and a
 * bottom separator line. The getters for the style parts create their views on first call and
 * request layout, so layoutSubviews only places parts that exist. Selection and highlight both go
 * through updateSelectionLook, which inserts or removes the selected background below the content
 * view and highlights the labels. layoutSubviews takes the content width from accessoryWidth, then
 * places the image and labels according to the cell style.
 */
#include "platform/uikit/UITableViewCell.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/uikit/HeldSubview.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cairo.h>

namespace {

// Horizontal inset used for the label start, the separator start, the image position and the gaps
// around a custom accessory view.
constexpr CGFloat kMargin = 15;
// Width of the strip kept for a drawn accessory; the mark's frame is exactly this wide at the
// right edge.
constexpr CGFloat kAccessoryWidth = 33;
const UIColor kDetailColor = UIColor::rgb255(142, 142, 147);
const UIColor kSelectedColor = UIColor::rgb255(217, 217, 217);

// The drawn accessory (chevron or checkmark), kept above the selection's background.
class AccessoryMark : public UIView {
    MORAVI_CREATE(AccessoryMark)
    void setType(UITableViewCellAccessoryType type)
    {
        type_ = type;
        setNeedsDisplay();
    }

    // Strokes a three-point path anchored kMargin in from the mark's right edge at its vertical
    // middle; in a 33-wide mark x is 18, so a checkmark runs from 4 to 18 and a chevron from 10 to
    // 16.5. Every type other than Checkmark, the detail disclosure button included, draws the
    // chevron.
    void drawContents(DrawingContext& context) override
    {
        CGRect b = bounds();
        cairo_t* cr = context.cairo();
        // Save and restore keep the line settings and colour from carrying over into later drawing
        // on the same context.
        cairo_save(cr);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        double x = b.maxX() - kMargin, y = b.midY();
        if (type_ == UITableViewCellAccessoryType::Checkmark) {
            cairo_set_source_rgb(cr, 0, 122 / 255.0, 1);
            cairo_move_to(cr, x - 14, y);
            cairo_line_to(cr, x - 9, y + 5);
            cairo_line_to(cr, x, y - 6);
        } else {
            cairo_set_source_rgb(cr, 199 / 255.0, 199 / 255.0, 204 / 255.0);
            cairo_move_to(cr, x - 8, y - 6.5);
            cairo_line_to(cr, x - 1.5, y);
            cairo_line_to(cr, x - 8, y + 6.5);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }

protected:
    explicit AccessoryMark(UITableViewCellAccessoryType type) : type_(type) { setUserInteractionEnabled(false); }

private:
    UITableViewCellAccessoryType type_;
};

}  // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier))
{
    setBackgroundColor(UIColor::whiteColor());
}

void UITableViewCell::initialize()
{
    UIView::initialize();
    // The content view starts at the full bounds; layoutSubviews later narrows it by the accessory
    // width.
    contentView_ = UIView::create(bounds());
    addSubview(contentView_);
    separator_ = UIView::create();
    // The separator stays hidden until setSeparatorColor gives it a colour.
    separator_->setHidden(true);
    separator_->setUserInteractionEnabled(false);
    addSubview(separator_);
}

UITableViewCell::~UITableViewCell() = default;

// ---- Style parts ----

UILabel* UITableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = UILabel::create();
        textLabel_->setFont(UIFont::systemFontOfSize(style_ == UITableViewCellStyle::Subtitle ? 16 : 17));
        textLabel_->setBackgroundColor(std::nullopt);
        contentView_->addSubview(textLabel_);
        // A new part has no frame until the next layout pass places it.
        setNeedsLayout();
    }
    return textLabel_.get();
}

UILabel* UITableViewCell::detailTextLabel()
{
    // The default style has no detail label, so callers must handle nullptr.
    if (style_ == UITableViewCellStyle::Default)
        return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = UILabel::create();
        // Subtitle detail is 12-point black under the title; Value1 and Value2 use 17-point in the
        // detail colour, and only Value1 right-aligns it.
        bool subtitle = style_ == UITableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(UIFont::systemFontOfSize(subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(subtitle ? UIColor::blackColor() : kDetailColor);
        if (style_ == UITableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_.get();
}

UIImageView* UITableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = UIImageView::create();
        imageView_->setContentMode(UIViewContentMode::Center);
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_.get();
}

// ---- Accessory and backgrounds ----

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    accessoryType_ = type;
    // None removes the mark entirely, so a later visible type makes a fresh one; a change between
    // two visible types reuses the mark and only redraws it.
    if (type == UITableViewCellAccessoryType::None) {
        if (accessoryMark_)
            accessoryMark_->removeFromSuperview();
        accessoryMark_.reset();
    } else if (!accessoryMark_) {
        accessoryMark_ = AccessoryMark::create(type);
        addSubview(accessoryMark_);
    } else {
        // accessoryMark_ is only ever set from AccessoryMark::create, which this cast relies on.
        static_cast<AccessoryMark&>(*accessoryMark_).setType(type);
    }
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view)
{
    platform::replaceHeldSubview(*this, accessoryView_, std::move(view));
    setNeedsLayout();
}

CGFloat UITableViewCell::accessoryWidth() const
{
    // A custom view claims its width plus a margin on each side, e.g. 30 + 2 × 15 = 60, even while
    // a drawn type is also set.
    if (accessoryView_)
        return accessoryView_->frame().size.width + kMargin * 2;
    return accessoryType_ == UITableViewCellAccessoryType::None ? 0 : kAccessoryWidth;
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style)
{
    selectionStyle_ = style;
    updateSelectionLook();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view)
{
    platform::replaceHeldBackgroundView(*this, backgroundView_, std::move(view));
}

std::shared_ptr<UIView> UITableViewCell::selectedBackgroundView()
{
    // Made on demand at the current bounds; passing null to setSelectedBackgroundView brings this
    // default back the next time the selection shows.
    if (!selectedBackgroundView_) {
        selectedBackgroundView_ = UIView::create(bounds());
        selectedBackgroundView_->setBackgroundColor(kSelectedColor);
    }
    return selectedBackgroundView_;
}

void UITableViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view)
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateSelectionLook();
}

// ---- Selection ----

void UITableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    updateSelectionLook();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    updateSelectionLook();
}

void UITableViewCell::updateSelectionLook()
{
    // Either flag is enough, but selection style None suppresses the whole look, label
    // highlighting included.
    bool shows = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::None;
    if (shows) {
        auto view = selectedBackgroundView();
        view->setFrame(bounds());
        // Inserting below the content view keeps the content and the accessory mark above the
        // selection fill; the superview check avoids reinserting on repeated calls.
        if (view->superview() != this)
            insertSubviewBelow(view, contentView_.get());
    } else if (selectedBackgroundView_) {
        selectedBackgroundView_->removeFromSuperview();
    }
    // Labels are only highlighted if they already exist; this never creates them.
    if (textLabel_)
        textLabel_->setHighlighted(shows);
    if (detailTextLabel_)
        detailTextLabel_->setHighlighted(shows);
}

void UITableViewCell::prepareForReuse()
{
    // Only selection state is reset; label text, images and accessory stay as the previous row
    // left them.
    setSelected(false);
    setHighlighted(false);
}

void UITableViewCell::setSeparatorColor(std::optional<UIColor> color)
{
    separatorColor_ = color;
    separator_->setHidden(!color);
    if (color)
        separator_->setBackgroundColor(*color);
}

// ---- Layout and drawing ----

void UITableViewCell::layoutSubviews()
{
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    // A 320-wide cell with a 60-point custom accessory gets a 260-wide content view; the clamp
    // stops a negative width when the accessory is wider than the cell.
    CGFloat contentWidth = std::max<CGFloat>(0, size.width - accessoryWidth());
    contentView_->setFrame(CGRectMake(0, 0, contentWidth, size.height));
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    if (selectedBackgroundView_)
        selectedBackgroundView_->setFrame(bounds());
    if (accessoryMark_) {
        // A custom accessory view hides the drawn mark rather than removing it, so clearing the
        // view later brings the mark back.
        accessoryMark_->setHidden(accessoryView_ != nullptr);
        accessoryMark_->setFrame(CGRectMake(size.width - kAccessoryWidth, 0, kAccessoryWidth, size.height));
    }
    if (accessoryView_) {
        CGSize a = accessoryView_->frame().size;
        accessoryView_->setFrame(
            CGRectMake(size.width - kMargin - a.width, (size.height - a.height) / 2, a.width, a.height));
    }
    // A half-point line along the bottom, starting kMargin in: in a 320 by 44 cell it spans x 15
    // to 320 at y 43.5. Bringing it to the front keeps it above backgrounds, content and views
    // added since.
    separator_->setFrame(CGRectMake(kMargin, size.height - 0.5, std::max<CGFloat>(0, size.width - kMargin), 0.5));
    bringSubviewToFront(separator_.get());

    CGFloat x = kMargin;
    // The image view is placed only when it holds an image, at the image's own size; the text then
    // starts kMargin after it, otherwise at kMargin.
    if (imageView_ && imageView_->image()) {
        CGSize image = imageView_->image()->size();
        imageView_->setFrame(CGRectMake(kMargin, (size.height - image.height) / 2, image.width, image.height));
        x = imageView_->frame().maxX() + kMargin;
    }
    // With no image and no accessory in a 320-wide cell, the text starts at 15 and is 290 wide.
    CGFloat textWidth = std::max<CGFloat>(0, contentWidth - x - kMargin);
    switch (style_) {
    case UITableViewCellStyle::Subtitle:
        if (textLabel_)
            textLabel_->setFrame(CGRectMake(x, size.height / 2 - 20, textWidth, 20));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(CGRectMake(x, size.height / 2, textWidth, 16));
        break;
    case UITableViewCellStyle::Value1:
    case UITableViewCellStyle::Value2:
        // Value1 and Value2 split the text width evenly, title left and detail right: 145 each for
        // a width of 290.
        if (textLabel_)
            textLabel_->setFrame(CGRectMake(x, 0, textWidth / 2, size.height));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(CGRectMake(x + textWidth / 2, 0, textWidth / 2, size.height));
        break;
    case UITableViewCellStyle::Default:
        if (textLabel_)
            textLabel_->setFrame(CGRectMake(x, 0, textWidth, size.height));
        break;
    }
}
