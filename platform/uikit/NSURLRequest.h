#pragma once
// A request for a URL (NSURLRequest), as a web view loads it. The URL may be missing
// (made from a text that was not a URL): loading such a request fails.
#include "platform/foundation/NSURL.h"

#include <optional>

class NSURLRequest {
public:
    explicit NSURLRequest(std::optional<NSURL> url, double timeoutInterval = 60)
        : url_(std::move(url)), timeoutInterval_(timeoutInterval)
    {
    }
    static NSURLRequest requestWithURL(std::optional<NSURL> url) { return NSURLRequest(std::move(url)); }

    const std::optional<NSURL>& URL() const { return url_; }
    double timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }

private:
    std::optional<NSURL> url_;
    double timeoutInterval_;
};
