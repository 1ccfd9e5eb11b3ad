#pragma once
// URLs (NSURL): made from a text that must be a valid URL, taken apart into scheme,
// host, port, path, query and fragment (each as written, escapes kept).
#include <optional>
#include <string>
#include <string_view>

class NSURL {
public:
    // None for a text that is not a URL: empty, with characters a URL cannot hold
    // (space, ", <, >, \, ^, `, {, |, }, non-ASCII, controls), a "%" not followed by two
    // hexadecimal digits, a second "#", or a port that is not a number.
    static std::optional<NSURL> URLWithString(std::string_view text);
    // A "file://" URL for an absolute path (escaped as needed).
    static NSURL fileURLWithPath(std::string_view path);

    const std::string& absoluteString() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    const std::string& path() const { return path_; }
    const std::string& query() const { return query_; }
    const std::string& fragment() const { return fragment_; }
    bool isFileURL() const { return scheme_ == "file"; }
    // Scheme and host given (an address that can be fetched over the network or a file).
    bool hasHost() const { return !host_.empty(); }

    bool operator==(const NSURL& other) const { return text_ == other.text_; }

private:
    NSURL() = default;
    std::string text_, scheme_, host_, path_, query_, fragment_;
    std::optional<int> port_;
};
