#include "layout/ScreenFit.h"

#include <algorithm>

#include "view/Zoom.h"

namespace cse {

int fitLength(int32_t wanted, int extent) {
    int32_t most = kMaxSurfaceSide;
    if (extent > 0) most = std::min(most, extent);
    return std::clamp(wanted, 1, most);
}

int fitEdge(int32_t wanted, int length, int start, int extent) {
    if (extent <= 0) return wanted;
    // In 64 bits: the file's edge may be the largest 32-bit integer.
    const int64_t last = int64_t(start) + extent - std::max(length, 0);
    if (last <= start) return start;
    return static_cast<int>(std::clamp<int64_t>(wanted, start, last));
}

} // namespace cse
