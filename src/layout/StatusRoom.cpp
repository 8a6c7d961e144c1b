#include "layout/StatusRoom.h"

#include <algorithm>

StatusShares shareStatusRoom(const StatusNeeds& n) {
    const int w = n.width;
    // The least widths first, then each field whole in turn.
    int left = std::max(0, w + (n.indicated ? n.indicatorPlace - n.spacing : 0) - kStatusGap -
                               n.readoutLeast - n.measurementLeast - n.indicatorLeast);
    auto more = [&left](int least, int whole) {
        const int extra = std::clamp(whole - least, 0, left);
        left -= extra;
        return least + extra;
    };
    StatusShares shares;
    shares.indicator = n.indicated ? more(n.indicatorLeast, n.indicatorWhole) : 0;
    // When even the least widths do not all fit (the indicator shown at factor 1, in a
    // common font), the measurement gives way.
    shares.readout = std::min(w, more(n.readoutLeast, n.readoutWhole));
    shares.measurement = std::max(0, w - shares.readout - kStatusGap);
    return shares;
}
