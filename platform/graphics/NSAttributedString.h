#pragma once
// Attributed texts: a UTF-8 text with attributes (font, foreground colour, underline
// style, paragraph style) over ranges counted in UTF-16 code units, as the platform
// counts them.
#include "platform/graphics/NSRange.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class NSTextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class NSLineBreakMode {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

enum NSUnderlineStyle : int {
    NSUnderlineStyleNone = 0x00,
    NSUnderlineStyleSingle = 0x01,
    NSUnderlineStyleThick = 0x02,
    NSUnderlineStyleDouble = 0x09,
};

// NSParagraphStyle / NSMutableParagraphStyle: a value here.
struct NSParagraphStyle {
    double lineSpacing = 0;  // points added between lines
    NSTextAlignment alignment = NSTextAlignment::Natural;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping;
    bool operator==(const NSParagraphStyle&) const = default;

    static NSParagraphStyle defaultParagraphStyle() { return {}; }
};
using NSMutableParagraphStyle = NSParagraphStyle;

// The attribute dictionary of a run (or of a measurement): absent = not set. Designated
// initialisers read well: {.font = UIFont::systemFontOfSize(15)}.
struct NSTextAttributes {
    std::optional<UIFont> font = std::nullopt;                      // NSFontAttributeName
    std::optional<UIColor> foregroundColor = std::nullopt;          // NSForegroundColorAttributeName
    std::optional<NSUnderlineStyle> underlineStyle = std::nullopt;  // NSUnderlineStyleAttributeName
    std::optional<NSParagraphStyle> paragraphStyle = std::nullopt;  // NSParagraphStyleAttributeName
    bool operator==(const NSTextAttributes&) const = default;

    bool empty() const { return !font && !foregroundColor && !underlineStyle && !paragraphStyle; }
    // The attributes of `other` that are set replace those of this.
    void merge(const NSTextAttributes& other);
};

// Attribute names for addAttribute(name, value, range).
enum NSAttributeName {
    NSFontAttributeName,
    NSForegroundColorAttributeName,
    NSUnderlineStyleAttributeName,
    NSParagraphStyleAttributeName,
};
using NSAttributeValue = std::variant<UIFont, UIColor, NSUnderlineStyle, NSParagraphStyle>;

class NSAttributedString {
public:
    struct Run {
        NSRange range;
        NSTextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string text, NSTextAttributes attributes = {});

    const std::string& string() const { return text_; }
    // Length in UTF-16 code units.
    std::size_t length() const { return length_; }
    // Consecutive runs covering the whole text, neighbours with equal attributes joined.
    const std::vector<Run>& runs() const { return runs_; }
    // The merged attributes at a UTF-16 index (empty past the end).
    NSTextAttributes attributesAtIndex(std::size_t index) const;
    // The characters of `range` with their attributes; a range reaching past the end is
    // clipped to the text. The range's ends lie between characters, not inside a pair.
    NSAttributedString attributedSubstringFromRange(NSRange range) const;
    bool operator==(const NSAttributedString&) const = default;

protected:
    // Splits runs so that `range` (already clipped) starts and ends on run boundaries and
    // applies `change` to each run inside it.
    template <class Change>
    void editRange(NSRange range, Change change);
    NSRange clipped(NSRange range) const;
    void coalesce();
    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

    // A range reaching past the end is clipped to the text; an empty one does nothing.
    void addAttribute(NSAttributeName name, const NSAttributeValue& value, NSRange range);
    void addAttributes(const NSTextAttributes& attributes, NSRange range);
    // Replaces every attribute over the range with `attributes`.
    void setAttributes(const NSTextAttributes& attributes, NSRange range);
    void removeAttribute(NSAttributeName name, NSRange range);
    void appendAttributedString(const NSAttributedString& other);
};
