/*
 * Builds the callout card for a selected annotation. The constructor keeps the texts and makes the
 * view transparent; initialize makes the bold title label and the smaller grey subtitle label,
 * hiding the subtitle when it is empty. placeAbove measures those labels, so it needs initialize
 * to have run first; it sizes the view and puts the bottom of its tip on the given point.
 * drawContents paints the white card and the tip below it.
 */
#include "platform/services/MapCalloutView.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cairo.h>

namespace {
constexpr CGFloat kPadding = 10;
constexpr CGFloat kTitleHeight = 20;
constexpr CGFloat kSubtitleHeight = 16;
constexpr CGFloat kMinWidth = 60;
}  // namespace

MapCalloutView::MapCalloutView(std::string title, std::string subtitle)
    : title_(std::move(title)), subtitle_(std::move(subtitle))
{
    // With no background and not opaque, the corners of the card and the area on either side of
    // the tip stay see-through.
    setBackgroundColor(std::nullopt);
    setOpaque(false);
}

void MapCalloutView::initialize()
{
    UIView::initialize();
    titleLabel_ = UILabel::create();
    subtitleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(15));
    titleLabel_->setTextColor(UIColor::blackColor());
    titleLabel_->setText(title_);
    subtitleLabel_->setFont(UIFont::systemFontOfSize(12));
    subtitleLabel_->setTextColor(UIColor::darkGrayColor());
    subtitleLabel_->setText(subtitle_);
    subtitleLabel_->setHidden(subtitle_.empty());
    addSubview(titleLabel_);
    addSubview(subtitleLabel_);
}

void MapCalloutView::placeAbove(CGPoint tip, CGFloat maxWidth)
{
    const CGSize unbounded{1e6, 1e6};
    CGFloat textWidth = titleLabel_->sizeThatFits(unbounded).width;
    if (!subtitleLabel_->isHidden())
        textWidth = std::max(textWidth, subtitleLabel_->sizeThatFits(unbounded).width);
    // Text plus padding, but never under kMinWidth even when maxWidth is smaller: text 100 wide
    // gives 120; with maxWidth 40 the upper bound becomes 60, so the result is 60.
    const CGFloat width = std::clamp(textWidth + 2 * kPadding, kMinWidth, std::max(kMinWidth, maxWidth));
    // The subtitle's row counts only while it shows, giving 56 points with it and 40 without; the
    // frame adds kTipHeight below, so it is 64 or 48 high with its bottom on `tip`.
    const CGFloat cardHeight = kPadding + kTitleHeight + (subtitleLabel_->isHidden() ? 0 : kSubtitleHeight) + kPadding;
    setFrame(CGRectMake(tip.x - width / 2, tip.y - cardHeight - kTipHeight, width, cardHeight + kTipHeight));
    titleLabel_->setFrame(CGRectMake(kPadding, kPadding, width - 2 * kPadding, kTitleHeight));
    subtitleLabel_->setFrame(CGRectMake(kPadding, kPadding + kTitleHeight, width - 2 * kPadding, kSubtitleHeight));
}

void MapCalloutView::drawContents(DrawingContext& context)
{
    const CGRect box = bounds();
    const CGRect card = CGRectMake(0, 0, box.size.width, box.size.height - kTipHeight);
    context.fillRoundedRect(card, 8, UIColor::whiteColor());
    context.strokeRoundedRect(card, 8, UIColor::white(0.75), 0.5);
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    const double middle = box.size.width / 2;
    // The tip's base sits half a point above the card's bottom edge, so its white fill covers the
    // border there and joins the tip to the card.
    cairo_move_to(cr, middle - kTipHeight, card.size.height - 0.5);
    cairo_line_to(cr, middle, box.size.height);
    cairo_line_to(cr, middle + kTipHeight, card.size.height - 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}
