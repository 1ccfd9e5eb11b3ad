#pragma once
// UITableViewCell: one row of a table. It holds a content view (where the application
// puts its views), the style's text labels and image view (made on first use, inside the
// content view), an accessory at the right, background views and the selection look.
// The application may also add views to the cell itself, above the content view.
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>

class UILabel;
class UIImageView;

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

class UITableViewCell : public UIView {
    MORAVI_CREATE(UITableViewCell)
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return style_; }
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

    // The view the application fills; it spans the cell less the accessory.
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    // Made on first use, in the content view.
    UILabel* textLabel();
    // None for the default style.
    UILabel* detailTextLabel();
    UIImageView* imageView();

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    // Replaces the drawn accessory when set.
    const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<UIView> view);

    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);
    // Behind everything; none by default (the cell's background colour shows).
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    // Shown behind the content while highlighted or selected (a light grey view unless
    // the application gives one), unless the selection style is none.
    std::shared_ptr<UIView> selectedBackgroundView();
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Called when the table hands the cell out again (dequeueReusableCellWithIdentifier).
    virtual void prepareForReuse();

    void layoutSubviews() override;

    // ---- Set by the table ----
    // The separator line along the bottom edge (none: no line).
    void setSeparatorColor(std::optional<UIColor> color);
    bool showsSeparator() const { return separatorColor_.has_value(); }

protected:
    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
        std::optional<std::string> reuseIdentifier = std::nullopt);
    void initialize() override;

private:
    void updateSelectionLook();
    CGFloat accessoryWidth() const;

    UITableViewCellStyle style_;
    std::optional<std::string> reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    std::shared_ptr<UIView> accessoryView_;
    std::shared_ptr<UIView> accessoryMark_;  // the drawn accessory of accessoryType
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Default;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    std::shared_ptr<UIView> separator_;
    std::optional<UIColor> separatorColor_;
    bool selected_ = false;
    bool highlighted_ = false;
};
