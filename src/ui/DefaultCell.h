#pragma once
// DefaultCell: the one table cell of the application. A list screen asks it for the
// pieces it needs (image views, a text view, twelve labels, three buttons, a switch, a
// progress bar, lines and panels); each is made on first use with a fixed look and put
// into the background panel ViewBack, in the order first asked for. A reused cell keeps
// every piece it made, with its last configuration.
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextView.h"
#include "src/ui/RoundRectProgressView.h"

#include <memory>
#include <optional>
#include <string>

class DefaultCell : public UITableViewCell {
    MORAVI_CREATE(DefaultCell)

    // The white panel holding every piece, added to the cell itself (above the content
    // view); zero frame until the screen gives it one.
    std::shared_ptr<UIView> ViewBack();
    void setViewBack(std::shared_ptr<UIView> view) { viewBack_ = std::move(view); }

    // Lazy makers (made and added to ViewBack on first access), and plain setters that
    // store without adding.
    std::shared_ptr<UIImageView> firstHttpImageView();
    void setFirstHttpImageView(std::shared_ptr<UIImageView> view) { firstHttpImageView_ = std::move(view); }
    std::shared_ptr<UIImageView> firstImageView();
    void setFirstImageView(std::shared_ptr<UIImageView> view) { firstImageView_ = std::move(view); }
    std::shared_ptr<UIImageView> secondImageView();
    void setSecondImageView(std::shared_ptr<UIImageView> view) { secondImageView_ = std::move(view); }
    std::shared_ptr<UIImageView> thirdImageView();
    void setThirdImageView(std::shared_ptr<UIImageView> view) { thirdImageView_ = std::move(view); }
    std::shared_ptr<UITextView> firstTextView();
    void setFirstTextView(std::shared_ptr<UITextView> view) { firstTextView_ = std::move(view); }
    std::shared_ptr<UILabel> firstLabel();
    void setFirstLabel(std::shared_ptr<UILabel> view) { firstLabel_ = std::move(view); }
    std::shared_ptr<UILabel> secondLabel();
    void setSecondLabel(std::shared_ptr<UILabel> view) { secondLabel_ = std::move(view); }
    std::shared_ptr<UILabel> thirdLabel();
    void setThirdLabel(std::shared_ptr<UILabel> view) { thirdLabel_ = std::move(view); }
    std::shared_ptr<UILabel> fourthLabel();
    void setFourthLabel(std::shared_ptr<UILabel> view) { fourthLabel_ = std::move(view); }
    std::shared_ptr<UILabel> fifthLabel();
    void setFifthLabel(std::shared_ptr<UILabel> view) { fifthLabel_ = std::move(view); }
    std::shared_ptr<UILabel> sixthLabel();
    void setSixthLabel(std::shared_ptr<UILabel> view) { sixthLabel_ = std::move(view); }
    std::shared_ptr<UILabel> seventhLabel();
    void setSeventhLabel(std::shared_ptr<UILabel> view) { seventhLabel_ = std::move(view); }
    std::shared_ptr<UILabel> eighthLabel();
    void setEighthLabel(std::shared_ptr<UILabel> view) { eighthLabel_ = std::move(view); }
    std::shared_ptr<UILabel> ninthLabel();
    void setNinthLabel(std::shared_ptr<UILabel> view) { ninthLabel_ = std::move(view); }
    std::shared_ptr<UILabel> tenthLabel();
    void setTenthLabel(std::shared_ptr<UILabel> view) { tenthLabel_ = std::move(view); }
    std::shared_ptr<UILabel> eleventhLabel();
    void setEleventhLabel(std::shared_ptr<UILabel> view) { eleventhLabel_ = std::move(view); }
    std::shared_ptr<UILabel> twelfthLabel();
    void setTwelfthLabel(std::shared_ptr<UILabel> view) { twelfthLabel_ = std::move(view); }
    std::shared_ptr<UIButton> firstButton();
    void setFirstButton(std::shared_ptr<UIButton> view) { firstButton_ = std::move(view); }
    std::shared_ptr<UIButton> secondButton();
    void setSecondButton(std::shared_ptr<UIButton> view) { secondButton_ = std::move(view); }
    std::shared_ptr<UIButton> thirdButton();
    void setThirdButton(std::shared_ptr<UIButton> view) { thirdButton_ = std::move(view); }
    std::shared_ptr<UISwitch> firstSwitch();
    void setFirstSwitch(std::shared_ptr<UISwitch> view) { firstSwitch_ = std::move(view); }
    std::shared_ptr<RoundRectProgressView> firstProgressView();
    void setFirstProgressView(std::shared_ptr<RoundRectProgressView> view) { firstProgressView_ = std::move(view); }
    std::shared_ptr<UIView> firstLineView();
    void setFirstLineView(std::shared_ptr<UIView> view) { firstLineView_ = std::move(view); }
    std::shared_ptr<UIView> secondLineView();
    void setSecondLineView(std::shared_ptr<UIView> view) { secondLineView_ = std::move(view); }
    std::shared_ptr<UIView> firstBgView();
    void setFirstBgView(std::shared_ptr<UIView> view) { firstBgView_ = std::move(view); }
    std::shared_ptr<UIView> secondBgView();
    void setSecondBgView(std::shared_ptr<UIView> view) { secondBgView_ = std::move(view); }

    // The server id of the city a row of the city list shows.
    const std::optional<std::string>& cityId() const { return cityId_; }
    void setCityId(std::optional<std::string> cityId) { cityId_ = std::move(cityId); }

protected:
    // No piece exists until it is asked for.
    explicit DefaultCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
        std::optional<std::string> reuseIdentifier = std::nullopt);

private:
    // The piece in `slot`; on first use made by `make` and put into ViewBack.
    template <class T, class Make>
    std::shared_ptr<T> lazy(std::shared_ptr<T>& slot, Make make);

    std::shared_ptr<UIView> viewBack_;
    std::shared_ptr<UIImageView> firstHttpImageView_;
    std::shared_ptr<UIImageView> firstImageView_;
    std::shared_ptr<UIImageView> secondImageView_;
    std::shared_ptr<UIImageView> thirdImageView_;
    std::shared_ptr<UITextView> firstTextView_;
    std::shared_ptr<UILabel> firstLabel_;
    std::shared_ptr<UILabel> secondLabel_;
    std::shared_ptr<UILabel> thirdLabel_;
    std::shared_ptr<UILabel> fourthLabel_;
    std::shared_ptr<UILabel> fifthLabel_;
    std::shared_ptr<UILabel> sixthLabel_;
    std::shared_ptr<UILabel> seventhLabel_;
    std::shared_ptr<UILabel> eighthLabel_;
    std::shared_ptr<UILabel> ninthLabel_;
    std::shared_ptr<UILabel> tenthLabel_;
    std::shared_ptr<UILabel> eleventhLabel_;
    std::shared_ptr<UILabel> twelfthLabel_;
    std::shared_ptr<UIButton> firstButton_;
    std::shared_ptr<UIButton> secondButton_;
    std::shared_ptr<UIButton> thirdButton_;
    std::shared_ptr<UISwitch> firstSwitch_;
    std::shared_ptr<RoundRectProgressView> firstProgressView_;
    std::shared_ptr<UIView> firstLineView_;
    std::shared_ptr<UIView> secondLineView_;
    std::shared_ptr<UIView> firstBgView_;
    std::shared_ptr<UIView> secondBgView_;
    std::optional<std::string> cityId_;
};
