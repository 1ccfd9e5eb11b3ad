#pragma once
// An outside app's question drawn over the phone's screen in the window: the screen
// dimmed, a box with the question's title, what was sent (a line each) and a row of
// buttons; a click on a button or a key answers it.
#include "platform/foundation/Geometry.h"
#include "platform/host/OutsidePrompts.h"
#include "platform/host/WindowInput.h"

#include <optional>
#include <utility>
#include <vector>

class DrawingContext;

namespace platform {

struct PromptLayout {
    CGRect box;
    CGRect title;
    std::vector<CGRect> lines;
    std::vector<std::pair<PromptButton, CGRect>> buttons;
};

// Where the parts of `prompt` lie on a screen of `screen` points (at most `maxLines` of
// what was sent are shown).
PromptLayout layoutPrompt(const OutsidePrompt& prompt, CGSize screen);
constexpr std::size_t promptMaxLines = 8;

// The button under `point`, if any.
std::optional<PromptButton> promptButtonAt(const PromptLayout& layout, CGPoint point);
// Return: ok; Escape: cancel; F: fail (when the prompt has that button).
std::optional<PromptButton> promptButtonForKey(const OutsidePrompt& prompt, WindowKey key, const std::string& text);

// Draws the prompt over what `context` holds (a screen of `screen` points).
void drawPrompt(DrawingContext& context, const OutsidePrompt& prompt, const PromptLayout& layout, CGSize screen);

}  // namespace platform
