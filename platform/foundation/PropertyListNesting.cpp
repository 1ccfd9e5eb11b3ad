#include "platform/foundation/PropertyListNesting.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// --- XML: count open <array> and <dict> elements; comments, CDATA and declarations
// hold no elements.

bool xmlNestingWithin(std::string_view text, int limit)
{
    int depth = 0;
    std::size_t at = 0;
    auto skipPast = [&](std::string_view end) {
        std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
            continue;
        }
        if (rest.starts_with("<?")) {
            skipPast("?>");
            continue;
        }
        std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            return true;  // no more elements: the parser refuses the rest
        std::string_view tag = text.substr(at + 1, close - at - 1);
        at = close + 1;
        const bool closing = tag.starts_with('/');
        const bool empty = tag.ends_with('/');
        std::string_view name = tag.substr(closing ? 1 : 0);
        name = name.substr(0, name.find_first_of(" \t\r\n/"));
        if (name != "array" && name != "dict")
            continue;
        if (closing)
            --depth;
        else if ((empty ? depth + 1 : ++depth) > limit)  // an empty element nests but opens nothing
            return false;
    }
    return true;
}

// --- Binary: follow the object table from the top object, each object once.

class BinaryList {
public:
    explicit BinaryList(const NSData& data) : data_(data) {}

    bool readTrailer()
    {
        if (data_.size() < 8 + 32)
            return false;
        const std::size_t trailer = data_.size() - 32;
        offsetSize_ = data_[trailer + 6];
        refSize_ = data_[trailer + 7];
        count_ = bigEndian(trailer + 8, 8).value_or(0);
        top_ = bigEndian(trailer + 16, 8).value_or(0);
        table_ = bigEndian(trailer + 24, 8).value_or(0);
        return offsetSize_ >= 1 && offsetSize_ <= 8 && refSize_ >= 1 && refSize_ <= 8 && count_ > 0 && top_ < count_ &&
            table_ < trailer && count_ <= (trailer - table_) / offsetSize_;
    }

    std::uint64_t objectCount() const { return count_; }
    std::uint64_t topObject() const { return top_; }

    struct Contents {
        bool container = false;
        std::vector<std::uint64_t> children;  // of a container: keys and values of a dictionary
    };

    // What an object refers to; none when the object cannot be read.
    std::optional<Contents> contents(std::uint64_t object) const
    {
        auto offset = bigEndian(table_ + object * offsetSize_, offsetSize_);
        if (!offset || *offset >= data_.size())
            return std::nullopt;
        std::size_t at = *offset;
        const int type = data_[at] >> 4;
        const bool container = type == 0xA || type == 0xB || type == 0xC || type == 0xD;
        if (!container)
            return Contents{};
        auto entries = countAfterMarker(at);
        if (!entries)
            return std::nullopt;
        const std::uint64_t refs = type == 0xD ? *entries * 2 : *entries;
        if (*entries > data_.size() || at + refs * refSize_ > data_.size())
            return std::nullopt;
        Contents found{true, {}};
        found.children.reserve(refs);
        for (std::uint64_t i = 0; i < refs; ++i) {
            auto ref = bigEndian(at + i * refSize_, refSize_);
            if (!ref || *ref >= count_ || (type == 0xD && i < *entries && !keyWithoutNul(*ref)))
                return std::nullopt;
            found.children.push_back(*ref);
        }
        return found;
    }

private:
    // The count in the marker at `at` (or, for 15, in the integer object after it); `at`
    // moves past them.
    std::optional<std::uint64_t> countAfterMarker(std::size_t& at) const
    {
        const std::uint64_t count = data_[at++] & 0x0F;
        if (count != 0x0F)
            return count;
        if (at >= data_.size() || (data_[at] >> 4) != 0x1)
            return std::nullopt;
        const std::size_t width = std::size_t{1} << (data_[at] & 0x0F);
        auto counted = width <= 8 ? bigEndian(at + 1, width) : std::nullopt;
        at += 1 + width;
        return counted;
    }

    // Whether a dictionary key is a text without a NUL character: libplist stops the
    // process (an assertion) when it hands out a key that holds one.
    bool keyWithoutNul(std::uint64_t object) const
    {
        auto offset = bigEndian(table_ + object * offsetSize_, offsetSize_);
        if (!offset || *offset >= data_.size())
            return false;
        std::size_t at = *offset;
        const int type = data_[at] >> 4;  // 5: ASCII, 6: UTF-16
        auto length = countAfterMarker(at);
        const std::size_t unit = type == 6 ? 2 : 1;
        if ((type != 5 && type != 6) || !length || at > data_.size() || *length > (data_.size() - at) / unit)
            return false;
        for (std::size_t i = 0; i < *length; ++i)
            if (bigEndian(at + i * unit, unit) == 0u)
                return false;
        return true;
    }

    std::optional<std::uint64_t> bigEndian(std::size_t at, std::size_t width) const
    {
        if (at > data_.size() || width > data_.size() - at)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = value << 8 | data_[at + i];
        return value;
    }

    const NSData& data_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t top_ = 0;
    std::uint64_t table_ = 0;
};

bool binaryNestingWithin(const NSData& data, int limit)
{
    BinaryList list(data);
    if (!list.readTrailer())
        return false;
    // Depth-first with an explicit stack of open containers. Each object's height (0 for
    // a value, 1 + its tallest child for a container) is kept once known, so a shared
    // object is measured once and the walk stays linear.
    constexpr int unseen = -2, open = -1;
    std::vector<int> height(list.objectCount(), unseen);
    struct Frame {
        std::uint64_t object;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
        int tallest = 0;
    };
    std::vector<Frame> stack;
    auto deepest = [&](int childHeight) {  // containers above the child plus its own
        return static_cast<int>(stack.size()) + childHeight;
    };
    // Measures a value at once; opens a container. False when it cannot be read or goes
    // too deep.
    auto visit = [&](std::uint64_t object) {
        auto found = list.contents(object);
        if (!found)
            return false;
        if (!found->container) {
            height[object] = 0;
            return true;
        }
        height[object] = open;
        stack.push_back(Frame{object, std::move(found->children)});
        return static_cast<int>(stack.size()) <= limit;
    };
    if (!visit(list.topObject()))
        return false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.children.size()) {
            const int own = frame.tallest + 1;
            height[frame.object] = own;
            stack.pop_back();
            if (!stack.empty() && own > stack.back().tallest)
                stack.back().tallest = own;
            continue;
        }
        const std::uint64_t child = frame.children[frame.next++];
        if (height[child] == open)
            return false;  // a container inside itself
        if (height[child] == unseen) {
            const std::size_t before = stack.size();
            if (!visit(child))
                return false;
            if (stack.size() > before)
                continue;  // a container: measured when it closes
        }
        if (deepest(height[child]) > limit)
            return false;
        Frame& parent = stack.back();
        if (height[child] > parent.tallest)
            parent.tallest = height[child];
    }
    return true;
}

}  // namespace

bool propertyListNestingWithin(const NSData& data, int limit)
{
    static constexpr std::string_view binaryMagic = "bplist00";
    if (data.size() >= binaryMagic.size() &&
        std::string_view(reinterpret_cast<const char*>(data.data()), binaryMagic.size()) == binaryMagic)
        return binaryNestingWithin(data, limit);
    return xmlNestingWithin(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), limit);
}

}  // namespace platform
