#pragma once
// SpreadViewController ("我要传播"): a read-only page of the alliance's spread text, the
// server's text constant 6, fetched (request 12) each time the page opens and shown in a
// rounded, scrolling text view. The agent page derives from it for constant 7.
#include "src/ui/BaseViewController.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/uikit/UITextView.h"

#include <memory>
#include <string>

class ServiceAnswer;

class SpreadViewController : public BaseViewController {
    MORAVI_CREATE(SpreadViewController)

    // The grey ground and the text view, then getContent.
    void viewDidLoad() override;

    // Made on first access and added to the view: (15, 77, screen width - 30, screen
    // height - 90), white, rounded, framed in grey, 15 points of inset, not editable.
    std::shared_ptr<UITextView> contentTextView();
    void setContentTextView(std::shared_ptr<UITextView> view) { contentTextView_ = std::move(view); }

    // The text with lines 10 points apart; no other attribute.
    static NSMutableAttributedString setAttributeString(const std::string& text);
    // Asks for this page's text constant.
    virtual void getContent();

    // The text of a request-12 answer: the first entry's "str"; empty when the answer
    // has no such entry.
    static std::string textOfAnswer(const ServiceAnswer& answer);

protected:
    SpreadViewController() = default;
    // The title bar "我要传播" (the view loads, see viewDidLoad).
    void initialize() override;
    // Fetches the server's text constant `constantId` with the loading overlay; a
    // successful answer replaces the text shown, a failed one changes nothing.
    void fetchText(int constantId);

private:
    std::shared_ptr<UITextView> contentTextView_;
};
