#pragma once
// What of a scroll view's content a person can bring into sight: views in front of it
// (bars, the keyboard) may cover bands at its top and bottom, which its content insets must
// let the content scroll clear of.
#include "platform/foundation/Geometry.h"

#include <string>

class UIScrollView;

namespace platform {

struct CoveredBands {
    CGFloat top = 0, bottom = 0;  // in points, each across the scroll view's whole width
    std::string topCover;         // what covers the top band, named
    std::string bottomCover;      // what covers the bottom band, named
};

// The bands of `scroll` (its part within `clip`, on screen) covered at its top and bottom;
// none when it is covered from edge to edge (by a view laid over the whole of it).
CoveredBands coveredBands(UIScrollView& scroll, CGRect clip);
// Where a person sees its content, on screen: its part within `clip` less the bands.
CGRect scrollViewport(const UIScrollView& scroll, CGRect clip, const CoveredBands& bands);
// Where its content can be brought into sight, in content coordinates: at the offsets its
// content size and insets allow, less the bands.
CGRect scrollRange(const UIScrollView& scroll, const CoveredBands& bands);

}  // namespace platform
