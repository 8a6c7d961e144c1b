#pragma once
#include <array>

#include "model/Point.h"

namespace cse {

struct ElementTable;

// The corners of a side: side s runs from corner s+1 to corner s+2, side 3 back to corner 1.
constexpr int firstCornerOf(Side s) {
    return s + 1;
}
constexpr int secondCornerOf(Side s) {
    return s == TopSide ? 1 : s + 2;
}

// What one half of a link carries that changes, in one plain block: its side's number, the
// partner's slot and side, and whether the link exists.
struct LinkState {
    int32_t sideNo = 0;
    int32_t otherSlot = 0;
    Side side = LeftSide;
    Side otherSide = LeftSide;
    bool connected = false;

    // Without a branch for each field, as for corners.
    friend bool operator==(const LinkState& a, const LinkState& b) {
        return (static_cast<uint32_t>((a.sideNo ^ b.sideNo) | (a.otherSlot ^ b.otherSlot)) |
                static_cast<uint32_t>(a.side != b.side) |
                static_cast<uint32_t>(a.otherSide != b.otherSide) |
                static_cast<uint32_t>(a.connected != b.connected)) == 0;
    }
};

// The link of one side of an element to a side of another. otherSlot and otherSide keep
// their last values when the link ends; only Connected says whether a link exists.
class Connection : public LinkState {
  public:
    int32_t slot = 0;

    void init(int32_t ownSlot, int32_t partnerSlot, int32_t number, Side ownSide, Side partnerSide);
    void copyTo(Connection& dest) const;
    // Whether this side would meet `partnerSide` of `partnerSlot` in `drawing`, the table
    // whose corners judge it (a link kept in the undo snapshot or the clipboard is judged by
    // the drawing's corners too).
    bool isClose(const ElementTable& drawing, int32_t partnerSlot, Side partnerSide,
                 bool force) const;
    // Ends the link unless its sides still meet in `drawing`.
    void update(const ElementTable& drawing);
};

// Re-checks every side of every slot, in use or not; can only end links, never make one.
void updateConnections(ElementTable& table);
// The same after every slot marked in `moved` (slot n at n - 1) was shifted by one and the
// same offset, starting from a drawing whose every link met, as updateConnections leaves it:
// a link within the shifted elements or within the others still meets, so only the links
// between the two groups are checked.
void updateConnectionsAcross(ElementTable& table, const std::array<bool, kMaxElements>& moved);
// The same after corners of the slots marked in `touched` moved in any way, starting from a
// drawing whose every link met: only the links with a side on one of them are checked.
void updateConnectionsTouching(ElementTable& table, const std::array<bool, kMaxElements>& touched);

} // namespace cse
