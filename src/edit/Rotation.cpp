#include "edit/Rotation.h"

#include <cmath>

#include "app/core/State.h"
#include "model/Rounding.h"

namespace {
long double Ext(Real48 v) { return static_cast<long double>(v); }

// Each named intermediate is a 6-byte real and every assignment to one rounds to 40 bits;
// between stores the arithmetic runs in extended precision. Two corners with equal reals
// therefore always come out equal, which is what keeps a link inside the turned group.
void RotateCorner(TCorner& c, int32_t Degrees, TSinglePoint Pivot) {
    Real48 DX = Ext(c.RealX) - Pivot.X;
    Real48 DY = Ext(c.RealY) - Pivot.Y;
    const Real48 R = std::sqrt(Ext(DX) * Ext(DX) + Ext(DY) * Ext(DY));
    Real48 A = static_cast<long double>(
        PolarAngle(static_cast<float>(Ext(DX)), static_cast<float>(Ext(DY))));
    A = Ext(A) - Degrees * kDegToRad;
    DX = Ext(R) * std::cos(Ext(A));
    DY = Ext(R) * std::sin(Ext(A));
    c.RealX = Ext(DX) + Pivot.X;
    c.RealY = Ext(DY) + Pivot.Y;
    c.X = RoundHalfEven(Ext(c.RealX));
    c.Y = RoundHalfEven(Ext(c.RealY));
}

float Midpoint(float a, float b) {
    return static_cast<float>((static_cast<long double>(a) + b) * 0.5L);
}
} // namespace

TSinglePoint TElems::GetCenter() const {
    // Summed in 64 bits: a 32-bit sum would wrap for corners far outside the drawing area.
    int64_t sumX = 0, sumY = 0;
    for (const auto& c : Corners) {
        sumX += c.X;
        sumY += c.Y;
    }
    return {static_cast<float>(static_cast<long double>(sumX) * 0.25L),
            static_cast<float>(static_cast<long double>(sumY) * 0.25L)};
}

void TElems::Rotate(int32_t Degrees, TSinglePoint Pivot) {
    // Only the positions and reals turn: base and drag offset wait for the next rebase,
    // and neither the grid nor the drawing area holds a turned corner back.
    for (auto& c : Corners) RotateCorner(c, Degrees, Pivot);
}

float PolarAngle(float DX, float DY) {
    if (DX == 0) {
        if (DY > 0) return static_cast<float>(kPi / 2);
        if (DY < 0) return static_cast<float>(-kPi / 2);
        return 0;
    }
    float A = static_cast<float>(std::atan(static_cast<long double>(DY) / DX));
    if (DX < 0) A = static_cast<float>(A + kPi);
    return A;
}

TSinglePoint SelectionPivot(const State& S) {
    TSinglePoint Pivot;
    bool first = true;
    // Selected alone decides, as in the turn itself; a free slot is never selected.
    for (const auto& elem : S.Elems) {
        if (!elem.Selected) continue;
        const TSinglePoint C = elem.GetCenter();
        if (first) {
            Pivot = C;
            first = false;
        } else {
            Pivot = {Midpoint(C.X, Pivot.X), Midpoint(C.Y, Pivot.Y)};
        }
    }
    return Pivot;
}

void RotateSelection(State& S, int32_t Degrees) {
    S.Undo.StartAction();
    const TSinglePoint Pivot = SelectionPivot(S);
    for (auto& elem : S.Elems)
        if (elem.Selected) elem.Rotate(Degrees, Pivot);
    UpdateConnections(S);
    S.Undo.StopAction();
}

namespace {
void RotateAndRepaint(State& S, int32_t Degrees) {
    RotateSelection(S, Degrees);
    S.host().repaint();
}
} // namespace

void CW10Click(State& S) { RotateAndRepaint(S, 10); }
void CW15Click(State& S) { RotateAndRepaint(S, 15); }
void CW90Click(State& S) { RotateAndRepaint(S, 90); }
void CCW10Click(State& S) { RotateAndRepaint(S, -10); }
void CCW15Click(State& S) { RotateAndRepaint(S, -15); }
void CCW90Click(State& S) { RotateAndRepaint(S, -90); }
