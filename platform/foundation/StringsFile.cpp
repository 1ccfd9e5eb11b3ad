/*
 * Turns the bytes of a string table into a JSON object whose values are all texts. Property-list
 * input goes to the property-list reader and is only checked. Text input has any UTF-8 byte-order
 * mark dropped, is checked as UTF-8, and is read by TextTableParser. That parser is a single-pass
 * cursor taking entries of key, an optional equals sign and value, then a semicolon. Any malformed
 * part makes the whole result none, never a partial table.
 */
#include "platform/foundation/StringsFile.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

// UTF-8 encoding by range: for U+00E9, 0xE9 is below 0x800, so the bytes are 0xC0|0x03 = 0xC3 and
// 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class TextTableParser {
public:
    explicit TextTableParser(std::string_view text) : text_(text) {}

    std::optional<Json> parse()
    {
        Json table = Json::object();
        for (;;) {
            // Comments and space may stand between any two tokens; false means a block comment
            // never closed.
            if (!skipSpaceAndComments())
                return std::nullopt;
            // The end of text after a complete entry, or in an empty file, returns the table so
            // far.
            if (pos_ >= text_.size())
                return table;
            auto key = token();
            if (!key || !skipSpaceAndComments())
                return std::nullopt;
            std::string value = *key;  // "key"; alone means the key is its own value
            if (peek() == '=') {
                ++pos_;
                if (!skipSpaceAndComments())
                    return std::nullopt;
                auto v = token();
                if (!v || !skipSpaceAndComments())
                    return std::nullopt;
                value = *v;
            }
            // A missing semicolon, including one missing at the very end of the text, fails the
            // whole table.
            if (peek() != ';')
                return std::nullopt;
            ++pos_;
            // A repeated key keeps the value of its last entry.
            table[*key] = value;
        }
    }

private:
    // Past the end '\0' matches none of '=', ';' or '"', so the callers' checks fail there.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    bool skipSpaceAndComments()
    {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                auto end = text_.find('\n', pos_);
                // A line comment may end the text without a newline.
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(pos_, 2) == "/*") {
                auto end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos)
                    return false;
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // A quoted text with escapes, or an unquoted word of letters, digits and "_.$:/-".
    std::optional<std::string> token()
    {
        std::string out;
        // An unquoted word that reads no characters, such as at a stray '{' or ',', is none, which
        // fails the parse.
        if (peek() != '"') {
            while (pos_ < text_.size() &&
                (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                    std::string_view("_.$:/-").find(text_[pos_]) != std::string_view::npos))
                out += text_[pos_++];
            return out.empty() ? std::nullopt : std::optional<std::string>(out);
        }
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                return std::nullopt;
            char e = text_[pos_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'U':
            case 'u': {
                if (pos_ + 4 > text_.size())
                    return std::nullopt;
                std::uint32_t cp = 0;
                for (int i = 0; i < 4; ++i) {
                    char h = text_[pos_++];
                    if (!std::isxdigit(static_cast<unsigned char>(h)))
                        return std::nullopt;
                    // Hex digit value: 'F' lowers to 'f', and 'f' - 'a' + 10 = 15; '7' gives 7.
                    cp = cp * 16 +
                        static_cast<std::uint32_t>(
                            std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
                }
                appendUtf8(out, cp);
                break;
            }
            default: out += e; break;  // \" \\ \' and the rest stand for themselves
            }
        }
        // Reaching the end without a closing quote makes the token none.
        if (pos_ >= text_.size())
            return std::nullopt;
        ++pos_;
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<Json> parseStringsTable(const NSData& data)
{
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // Binary property lists start with "bplist"; XML ones contain a "<plist" element.
    if (text.starts_with("bplist") || text.find("<plist") != std::string_view::npos) {
        auto plist = propertyListFromData(data);
        if (!plist || !plist->is_object())
            return std::nullopt;
        // Every value must be a text; a single number or nested dictionary rejects the table.
        for (auto& [key, value] : plist->items())
            if (!value.is_string())
                return std::nullopt;
        return plist;
    }
    // The byte-order mark is dropped because its bytes would otherwise stop the first token.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (!isValidUtf8(text))
        return std::nullopt;
    return TextTableParser(text).parse();
}

}  // namespace platform
