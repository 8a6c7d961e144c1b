#include "model/Corner.h"

#include <cstdlib>

#include "app/core/State.h"

namespace {
constexpr int32_t kHitMargin = 4;
constexpr int32_t kAreaLimit = 100;

int32_t SaturatingAdd(int32_t a, int32_t b) {
    int64_t sum = int64_t{a} + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

bool OutsideArea(int32_t v) { return v < -kAreaLimit || v > kAreaLimit; }
} // namespace

void TCorner::Init(int32_t elemNo, int32_t cornerNo, TPoint P) {
    ElemNo = elemNo;
    CornerNo = cornerNo;
    X = P.X;
    Y = P.Y;
    Selected = false;
    Anchor = false;
}

void TCorner::CopyDataTo(TCorner& Dest) const {
    Dest.X = X;
    Dest.Y = Y;
    Dest.BaseX = BaseX;
    Dest.BaseY = BaseY;
    Dest.DragX = DragX;
    Dest.DragY = DragY;
    Dest.RealX = RealX;
    Dest.RealY = RealY;
    Dest.Selected = Selected;
    Dest.Anchor = false;
}

void TCorner::SetPosition(TPoint P, bool ResolveBase) {
    X = P.X;
    Y = P.Y;
    RealX = Real48::FromInt(X);
    RealY = Real48::FromInt(Y);
    DragX = 0;
    DragY = 0;
    // Only the base goes onto the grid: the corner stays where it was put and jumps to the
    // grid when a later MoveBy recomputes it from the base.
    TPoint base = ResolveBase ? S->Grid.ResolveToGrid(P) : P;
    BaseX = base.X;
    BaseY = base.Y;
}

void TCorner::MoveBy(TPoint Delta, bool NoSnap, bool NoClamp) {
    const int32_t oldX = X, oldY = Y;
    DragX = SaturatingAdd(DragX, Delta.X);
    DragY = SaturatingAdd(DragY, Delta.Y);
    X = SaturatingAdd(BaseX, DragX);
    Y = SaturatingAdd(BaseY, DragY);
    // Each axis is held back on its own, and the drag offset keeps the full movement, so
    // the corner follows the pointer again once base plus offset is back in range.
    if (!NoClamp) {
        if (OutsideArea(X)) X = oldX;
        if (OutsideArea(Y)) Y = oldY;
    }
    if (!NoSnap) {
        TPoint snapped = S->Grid.ResolveToGrid({X, Y});
        X = snapped.X;
        Y = snapped.Y;
    }
    RealX = Real48::FromInt(X);
    RealY = Real48::FromInt(Y);
}

bool TCorner::CornerHit(TPoint P) const {
    return std::llabs(int64_t{P.X} - X) <= kHitMargin && std::llabs(int64_t{P.Y} - Y) <= kHitMargin;
}

void ClearMarks(State& S) {
    for (auto& elem : S.Elems)
        for (auto& corner : elem.Corners) corner.Anchor = false;
}

void RebaseCorners(State& S) {
    for (auto& elem : S.Elems)
        for (auto& corner : elem.Corners) corner.SetPosition(corner.Position(), false);
}
