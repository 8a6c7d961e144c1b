#include "model/Elems.h"

#include <algorithm>

#include "app/core/State.h"

namespace {
constexpr int32_t kHitMargin = 4;
constexpr TCorners kDeletedCorners{{{-40, 40}, {-40, -40}, {40, -40}, {40, 40}}};
} // namespace

void TElems::Create(State* state, int32_t elemNo, const TCorners& Points) {
    S = state;
    ElemNo = elemNo;
    Used = false;
    Selected = false;
    for (int k = 1; k <= 4; ++k) {
        Corners[k] = TCorner();
        Corners[k].Attach(state);
        Corners[k].Init(elemNo, k, Points[k - 1]);
        Connections[k] = TConnection();
        Connections[k].Attach(state);
        Connections[k].Init(elemNo, elemNo, k, TSide(k - 1), TSide(k - 1));
    }
}

void TElems::Init(bool used, const TCorners& Points) {
    Used = used;
    for (int k = 1; k <= 4; ++k) Corners[k].Init(ElemNo, k, Points[k - 1]);
}

void TElems::Delete() {
    Used = false;
    Selected = false;
    for (int k = 1; k <= 4; ++k) {
        Corners[k].Selected = false;
        Corners[k].SetPosition(kDeletedCorners[k - 1], true);
    }
    // Links stay marked until the next UpdateConnections ends them on both sides.
}

void TElems::CopyDataTo(TElems& Dest) const {
    if (!S->AppStarted) return;
    Dest.Selected = Selected;
    Dest.Used = Used;
    for (int k = 1; k <= 4; ++k) {
        Corners[k].CopyDataTo(Dest.Corners[k]);
        Connections[k].CopyDataTo(Dest.Connections[k]);
    }
}

bool TElems::CheckPointInElement(TPoint P) const {
    int64_t minX = Corners[1].X, maxX = minX, minY = Corners[1].Y, maxY = minY;
    for (int k = 2; k <= 4; ++k) {
        minX = std::min<int64_t>(minX, Corners[k].X);
        maxX = std::max<int64_t>(maxX, Corners[k].X);
        minY = std::min<int64_t>(minY, Corners[k].Y);
        maxY = std::max<int64_t>(maxY, Corners[k].Y);
    }
    // The box shrinks by the corners' hit margin, so a point near the outline belongs to a
    // corner rather than to the body.
    return minX + kHitMargin <= P.X && P.X <= maxX - kHitMargin && minY + kHitMargin <= P.Y &&
           P.Y <= maxY - kHitMargin;
}

namespace {
// The anchor passes to the selected corner that comes last in slot order, then corner order;
// with no corner selected there is no anchor.
void HandAnchorToLastSelected(State& S) {
    TCorner* last = nullptr;
    for (auto& elem : S.Elems) {
        if (!elem.Used) continue;
        for (auto& corner : elem.Corners)
            if (corner.Selected) last = &corner;
    }
    ClearMarks(S);
    if (last) last->Anchor = true;
}
} // namespace

bool TElems::CheckPoint(TPoint P, bool Select, bool Toggle) {
    if (!Used) return false;
    if (Select) {
        for (auto& corner : Corners) {
            if (!corner.CornerHit(P)) continue;
            corner.Selected = Toggle ? !corner.Selected : true;
            if (corner.Anchor && !corner.Selected) HandAnchorToLastSelected(*S);
            if (corner.Selected) {
                ClearMarks(*S);
                corner.Anchor = true;
            }
            return true;
        }
    }
    if (!CheckPointInElement(P)) return false;
    if (Select) Selected = Toggle ? !Selected : true;
    return true;
}
