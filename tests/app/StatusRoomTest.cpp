#include <gtest/gtest.h>

#include "layout/StatusRoom.h"

namespace cse {

namespace {
// The room goes to the least widths first, then to the indicator, the read-out and the
// measurement whole, in that order; when the least widths do not all fit, the measurement
// gives way and the read-out is never wider than the fields.
TEST(StatusRoom, SharesTheRoomInItsOrder) {
    const struct {
        const char* what;
        StatusNeeds needs;
        StatusShares shares;
    } rows[] = {
        {"room for all",
         {.width = 400, .readoutLeast = 60, .readoutWhole = 100, .measurementLeast = 50},
         {.indicator = 0, .readout = 100, .measurement = 400 - 100 - kStatusGap}},
        {"the read-out whole before the measurement",
         {.width = 150, .readoutLeast = 60, .readoutWhole = 100, .measurementLeast = 50},
         {.indicator = 0, .readout = 97, .measurement = 150 - 97 - kStatusGap}},
        {"least widths only",
         {.width = 113, .readoutLeast = 60, .readoutWhole = 100, .measurementLeast = 50},
         {.indicator = 0, .readout = 60, .measurement = 113 - 60 - kStatusGap}},
        {"the indicator whole before the read-out",
         {.width = 200, .indicated = true, .indicatorPlace = 90, .spacing = 6,
          .readoutLeast = 60, .readoutWhole = 100, .measurementLeast = 50,
          .indicatorLeast = 40, .indicatorWhole = 80},
         // 200 + 84 - 3 - 150 = 131 to share: 40 to the indicator, 40 to the read-out.
         {.indicator = 80, .readout = 100, .measurement = 200 - 100 - kStatusGap}},
        {"the indicator whole, the read-out what is left",
         {.width = 130, .indicated = true, .indicatorPlace = 90, .spacing = 6,
          .readoutLeast = 60, .readoutWhole = 100, .measurementLeast = 50,
          .indicatorLeast = 40, .indicatorWhole = 80},
         // 130 + 84 - 3 - 150 = 61: 40 to the indicator, 21 to the read-out.
         {.indicator = 80, .readout = 81, .measurement = 130 - 81 - kStatusGap}},
        {"too little even for the least widths: the measurement gives way",
         {.width = 50, .readoutLeast = 60, .readoutWhole = 100, .measurementLeast = 50},
         {.indicator = 0, .readout = 50, .measurement = 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const StatusShares shares = shareStatusRoom(r.needs);
        EXPECT_EQ(shares.indicator, r.shares.indicator);
        EXPECT_EQ(shares.readout, r.shares.readout);
        EXPECT_EQ(shares.measurement, r.shares.measurement);
    }
}
} // namespace

} // namespace cse
