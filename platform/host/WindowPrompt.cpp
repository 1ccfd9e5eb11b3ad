/*
 * Lays out, hit-tests, answers keys for and draws an outside app's prompt. layoutPrompt turns a
 * prompt and the screen size into rectangles; drawPrompt and promptButtonAt both read that one
 * PromptLayout, so a click lands on the button where it was drawn only when both get the layout
 * made for the same prompt and screen. promptButtonForKey works from the prompt alone. Everything
 * is recomputed from its arguments, with no state kept between calls.
 */
#include "platform/host/WindowPrompt.h"

#include "platform/graphics/DrawingContext.h"

#include <algorithm>

namespace platform {

namespace {

constexpr CGFloat margin = 16;
constexpr CGFloat padding = 14;
constexpr CGFloat titleHeight = 24;
constexpr CGFloat lineHeight = 18;
constexpr CGFloat buttonHeight = 36;
constexpr CGFloat gap = 8;

bool hasButton(const OutsidePrompt& prompt, PromptButton button)
{
    return std::find(prompt.buttons.begin(), prompt.buttons.end(), button) != prompt.buttons.end();
}

}  // namespace

PromptLayout layoutPrompt(const OutsidePrompt& prompt, CGSize screen)
{
    PromptLayout layout;
    // Lines past promptMaxLines get no rectangle, and drawPrompt draws only lines that have one,
    // so they are never shown.
    const std::size_t lineCount = std::min(prompt.lines.size(), promptMaxLines);
    const CGFloat width = std::max<CGFloat>(0, screen.width - 2 * margin);
    const CGFloat inner = std::max<CGFloat>(0, width - 2 * padding);
    // Example with 3 lines: 14 + 24 + 8 + 3 × 18 + 8 + 36 + 14 = 158 points; on a 320 × 568 screen
    // the box is 288 wide at x 16, y (568 − 158) / 2 = 205.
    const CGFloat height = padding + titleHeight + gap + CGFloat(lineCount) * lineHeight + gap + buttonHeight + padding;
    // A box taller than the screen is pinned to the top and runs past the bottom rather than
    // starting above it.
    layout.box = CGRectMake(margin, std::max<CGFloat>(0, (screen.height - height) / 2), width, height);
    CGFloat y = layout.box.origin.y + padding;
    const CGFloat x = layout.box.origin.x + padding;
    layout.title = CGRectMake(x, y, inner, titleHeight);
    y += titleHeight + gap;
    for (std::size_t i = 0; i < lineCount; ++i, y += lineHeight)
        layout.lines.push_back(CGRectMake(x, y, inner, lineHeight));
    y += gap;
    // At least 1, so a prompt with no buttons divides by 1 and simply gets no button rectangles.
    // Example: inner 260 with 2 buttons gives (260 − 8) / 2 = 126 points each.
    const CGFloat count = CGFloat(std::max<std::size_t>(1, prompt.buttons.size()));
    const CGFloat buttonWidth = (inner - gap * (count - 1)) / count;
    for (std::size_t i = 0; i < prompt.buttons.size(); ++i)
        layout.buttons.emplace_back(
            prompt.buttons[i], CGRectMake(x + CGFloat(i) * (buttonWidth + gap), y, buttonWidth, buttonHeight));
    return layout;
}

std::optional<PromptButton> promptButtonAt(const PromptLayout& layout, CGPoint point)
{
    for (const auto& [button, frame] : layout.buttons)
        if (frame.contains(point))
            return button;
    return std::nullopt;
}

std::optional<PromptButton> promptButtonForKey(const OutsidePrompt& prompt, WindowKey key, const std::string& text)
{
    std::optional<PromptButton> button;
    if (key == WindowKey::Return)
        button = PromptButton::Ok;
    else if (key == WindowKey::Escape)
        button = PromptButton::Cancel;
    else if (text == "f" || text == "F")
        button = PromptButton::Fail;
    // A key maps to a button only if the prompt has it; otherwise the one-button rule below may
    // apply.
    if (button && hasButton(prompt, *button))
        return button;
    // A question with one button takes any of these keys for it.
    if (button && prompt.buttons.size() == 1)
        return prompt.buttons.front();
    return std::nullopt;
}

void drawPrompt(DrawingContext& context, const OutsidePrompt& prompt, const PromptLayout& layout, CGSize screen)
{
    // The whole screen is filled first, so the box and buttons land on top of it.
    context.fillRect(CGRectMake(0, 0, screen.width, screen.height), UIColor::white(0, 0.45));
    context.fillRoundedRect(layout.box, 12, UIColor::whiteColor());

    TextStyle title;
    title.font = UIFont::boldSystemFontOfSize(17);
    context.drawText(prompt.title, layout.title, title);
    TextStyle line;
    line.font = UIFont::systemFontOfSize(13);
    line.color = UIColor::darkGrayColor();
    // Indexing by layout.lines keeps prompt.lines[i] in range when the layout was made from this
    // prompt.
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        context.drawText(prompt.lines[i], layout.lines[i], line);

    TextStyle label;
    label.font = UIFont::boldSystemFontOfSize(15);
    label.color = UIColor::whiteColor();
    label.alignment = NSTextAlignment::Center;
    for (const auto& [button, frame] : layout.buttons) {
        // Any button other than Ok or Cancel, such as Fail, takes the third colour.
        const UIColor fill = button == PromptButton::Ok ? UIColor::rgb255(0, 122, 255)
            : button == PromptButton::Cancel            ? UIColor::grayColor()
                                                        : UIColor::rgb255(214, 48, 49);
        context.fillRoundedRect(frame, 8, fill);
        context.drawText(buttonTitle(button), frame, label);
    }
}

}  // namespace platform
