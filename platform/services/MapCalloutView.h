#pragma once
// The bubble a map view shows above a selected annotation: its title over its subtitle on
// a white rounded card with a small tip pointing down at the annotation.
#include "platform/uikit/UIView.h"

#include <memory>
#include <string>

class UILabel;

class MapCalloutView : public UIView {
    MORAVI_CREATE(MapCalloutView)
    UILabel& titleLabel() const { return *titleLabel_; }
    UILabel& subtitleLabel() const { return *subtitleLabel_; }
    // Fits the card to its texts, at most `maxWidth` wide, and puts the tip at `tip`.
    void placeAbove(CGPoint tip, CGFloat maxWidth);

    void drawContents(DrawingContext& context) override;
    // Touches on the card stay on it (they do not deselect through the map).
    void touchesEnded(const std::vector<CGPoint>&) override {}

    static constexpr CGFloat kTipHeight = 8;

protected:
    MapCalloutView(std::string title, std::string subtitle);
    void initialize() override;

private:
    std::string title_;  // the texts the labels start with
    std::string subtitle_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> subtitleLabel_;
};
