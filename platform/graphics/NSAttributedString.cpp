/*
 * Keeps attributes as sorted, contiguous runs over a UTF-8 text whose positions are UTF-16 units;
 * empty text has no runs. Every edit goes through editRange, which clips the range, splits the
 * runs at its ends, changes the pieces inside and then has coalesce join neighbours with equal
 * attributes, so runs() stays minimal. Substrings turn UTF-16 offsets into byte offsets with a
 * Utf16Index before cutting the text.
 */
#include "platform/graphics/NSAttributedString.h"

#include "platform/graphics/Utf16Index.h"

#include <algorithm>

void NSTextAttributes::merge(const NSTextAttributes& other)
{
    // Only attributes set in `other` replace; unset ones leave this unchanged.
    if (other.font)
        font = other.font;
    if (other.foregroundColor)
        foregroundColor = other.foregroundColor;
    if (other.underlineStyle)
        underlineStyle = other.underlineStyle;
    if (other.paragraphStyle)
        paragraphStyle = other.paragraphStyle;
}

NSAttributedString::NSAttributedString(std::string text, NSTextAttributes attributes)
    : text_(std::move(text)), length_(platform::gfx::utf16Length(text_))
{
    // Empty text gets no run, so attributesAtIndex returns empty attributes for it.
    if (length_ > 0)
        runs_.push_back({{0, length_}, std::move(attributes)});
}

NSTextAttributes NSAttributedString::attributesAtIndex(std::size_t index) const
{
    for (const Run& run : runs_) {
        if (index >= run.range.location && index < run.range.location + run.range.length)
            return run.attributes;
    }
    // Reached past the end, or for any index in empty text.
    return {};
}

NSAttributedString NSAttributedString::attributedSubstringFromRange(NSRange range) const
{
    range = clipped(range);
    const platform::gfx::Utf16Index index = platform::gfx::indexUtf16(text_);
    const std::size_t from = index.byteOffset(range.location), to = index.byteOffset(range.location + range.length);
    NSAttributedString part(index.utf8.substr(from, to - from));
    // The constructor made one run over the whole part; it is replaced by the runs cut to the
    // range, rebased to start at 0. Example: run [2, 8) with range [5, 10) becomes run [0, 3).
    part.runs_.clear();
    for (const Run& run : runs_) {
        const std::size_t start = std::max(run.range.location, range.location),
                          end = std::min(run.range.location + run.range.length, range.location + range.length);
        if (start < end)
            part.runs_.push_back({{start - range.location, end - start}, run.attributes});
    }
    return part;
}

NSRange NSAttributedString::clipped(NSRange range) const
{
    const std::size_t start = std::min(range.location, length_);
    // Compares the length with the room left so start + length cannot overflow: with length 10,
    // {12, 3} gives {10, 0} and {4, a huge length} gives {4, 6}.
    const std::size_t end = range.length > length_ - start ? length_ : start + range.length;
    return {start, end - start};
}

template <class Change>
void NSAttributedString::editRange(NSRange range, Change change)
{
    range = clipped(range);
    if (range.length == 0)
        return;
    std::vector<Run> edited;
    // A single run can split into three pieces, hence two more.
    edited.reserve(runs_.size() + 2);
    for (const Run& run : runs_) {
        const std::size_t start = run.range.location, end = run.range.location + run.range.length;
        const std::size_t inStart = std::max(start, range.location),
                          inEnd = std::min(end, range.location + range.length);
        if (inStart >= inEnd) {
            edited.push_back(run);
            continue;
        }
        // Example: run [0, 10) and range [3, 5) become [0, 3) unchanged, [3, 5) changed and [5,
        // 10) unchanged.
        if (start < inStart)
            edited.push_back({{start, inStart - start}, run.attributes});
        Run inside{{inStart, inEnd - inStart}, run.attributes};
        change(inside.attributes);
        edited.push_back(std::move(inside));
        if (inEnd < end)
            edited.push_back({{inEnd, end - inEnd}, run.attributes});
    }
    runs_ = std::move(edited);
    // A change can leave pieces equal to their neighbours, as when the font added is the one
    // already set.
    coalesce();
}

void NSAttributedString::coalesce()
{
    std::vector<Run> joined;
    for (Run& run : runs_) {
        // Runs are moved from runs_, which is replaced right after.
        if (!joined.empty() && joined.back().attributes == run.attributes)
            joined.back().range.length += run.range.length;
        else
            joined.push_back(std::move(run));
    }
    runs_ = std::move(joined);
}

void NSMutableAttributedString::addAttribute(NSAttributeName name, const NSAttributeValue& value, NSRange range)
{
    NSTextAttributes attributes;
    // A value of another type than the name expects leaves the attributes empty, and merging empty
    // attributes changes nothing.
    switch (name) {
    case NSFontAttributeName:
        if (auto* font = std::get_if<UIFont>(&value))
            attributes.font = *font;
        break;
    case NSForegroundColorAttributeName:
        if (auto* color = std::get_if<UIColor>(&value))
            attributes.foregroundColor = *color;
        break;
    case NSUnderlineStyleAttributeName:
        if (auto* style = std::get_if<NSUnderlineStyle>(&value))
            attributes.underlineStyle = *style;
        break;
    case NSParagraphStyleAttributeName:
        if (auto* style = std::get_if<NSParagraphStyle>(&value))
            attributes.paragraphStyle = *style;
        break;
    }
    addAttributes(attributes, range);
}

void NSMutableAttributedString::addAttributes(const NSTextAttributes& attributes, NSRange range)
{
    // Merges into the existing attributes, where setAttributes below replaces them whole.
    editRange(range, [&](NSTextAttributes& run) { run.merge(attributes); });
}

void NSMutableAttributedString::setAttributes(const NSTextAttributes& attributes, NSRange range)
{
    editRange(range, [&](NSTextAttributes& run) { run = attributes; });
}

void NSMutableAttributedString::removeAttribute(NSAttributeName name, NSRange range)
{
    editRange(range, [&](NSTextAttributes& run) {
        switch (name) {
        case NSFontAttributeName: run.font.reset(); break;
        case NSForegroundColorAttributeName: run.foregroundColor.reset(); break;
        case NSUnderlineStyleAttributeName: run.underlineStyle.reset(); break;
        case NSParagraphStyleAttributeName: run.paragraphStyle.reset(); break;
        }
    });
}

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& other)
{
    // Runs of `other` are shifted by the old length in UTF-16 units.
    const std::size_t offset = length_;
    text_ += other.string();
    length_ += other.length();
    for (Run run : other.runs()) {
        run.range.location += offset;
        runs_.push_back(std::move(run));
    }
    // Joins the run on each side of the seam when their attributes are equal.
    coalesce();
}
