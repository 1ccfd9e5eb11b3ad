#pragma once
// What left the application for the world outside, in order: shares handed to an outside
// app, numbers dialled, addresses opened outside it (a web page, the store, an outside
// app by its scheme). The facilities add to it as they let things out; the host prints
// and clears it. OutsideApps::reset() empties it.
#include <string>
#include <vector>

struct OutgoingEvent {
    enum class Kind { Share, Dial, Open };
    Kind kind = Kind::Open;
    std::string target;  // share: "wechat", "wechat-moments", "qq", "qzone", "weibo", "sms"
    std::string title;   // share: its title (or its text when it has none)
    std::string link;    // share: the page it links to; dial: the number; open: the address
};

class OutgoingLog {
public:
    static void share(std::string target, std::string title, std::string link);
    static void dial(std::string number);
    static void open(std::string url);

    static const std::vector<OutgoingEvent>& events();
    // The events so far, leaving the log empty.
    static std::vector<OutgoingEvent> take();

    // One line: "share: wechat / TITLE / LINK" (empty parts left out), "dial: NUMBER",
    // "open: URL".
    static std::string describe(const OutgoingEvent& event);
};
