#pragma once
// What a plain reader takes from an HTML page: its document title and the text of its
// body, one line per block, white space collapsed as a browser shows it.
#include <string>

namespace platform {

struct HtmlText {
    std::string title;  // the first <title>'s text, trimmed and collapsed; empty without one
    std::string body;   // lines joined by "\n"; scripts, styles and the like left out
};

// Never fails: malformed markup is read as a browser would read it.
HtmlText readHtmlText(const std::string& html);

}  // namespace platform
