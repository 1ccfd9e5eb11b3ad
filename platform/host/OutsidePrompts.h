#pragma once
// What the outside apps ask the person at the window: a share, a social log-in or a text
// message handed to an outside app waits for its answer (ok, cancel, fail), and a number
// dialled is shown once. The oldest question comes first; a hand-over answered by other
// means (a script, an automatic answer) is never asked.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class PromptButton { Ok, Cancel, Fail };

struct OutsidePrompt {
    std::string title;               // "wechat: share", "phone: dial"
    std::vector<std::string> lines;  // what was sent, "key: value" a line
    std::vector<PromptButton> buttons;
    bool operator==(const OutsidePrompt&) const = default;
};

// "ok", "cancel", "fail".
std::string buttonTitle(PromptButton button);

class OutsidePrompts {
public:
    // Calls dialled before now are not asked about.
    OutsidePrompts();

    // The question to show now; none when nothing waits.
    std::optional<OutsidePrompt> current() const;
    // Answers the question `current` shows: the hand-over's answer, or the call seen.
    void answer(PromptButton button);

private:
    std::size_t callsSeen_;
};

}  // namespace platform
