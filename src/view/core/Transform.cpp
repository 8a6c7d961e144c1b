#include "view/core/Transform.h"

#include "app/core/State.h"
#include "model/Rounding.h"

namespace {
constexpr double kScalePerPixel = 0.004992511233150275;
}

double ScaleForPixels(int pixels) { return pixels * kScalePerPixel; }

void UpdateScales(State& S, int surfaceWidth, int surfaceHeight) {
    S.ScaleY = ScaleForPixels(surfaceHeight);
    S.ScaleX = ScaleForPixels(surfaceWidth);
}

TPoint ModelToScreen(const State& S, TPoint P) {
    // The offset is formed in integers first, then scaled in extended precision.
    long double x = static_cast<long double>(S.ScaleX) * (int64_t{P.X} + 100);
    long double y = static_cast<long double>(S.ScaleY) * (100 - int64_t{P.Y});
    return {RoundHalfEven(x), RoundHalfEven(y)};
}

TPoint ScreenToModel(const State& S, TPoint P) {
    // A zero scale (a surface of no width or height) saturates instead of failing.
    long double x = P.X / static_cast<long double>(S.ScaleX) - 100;
    long double y = 100 - P.Y / static_cast<long double>(S.ScaleY);
    return {RoundHalfEven(x), RoundHalfEven(y)};
}

TPoint ScreenToGridPoint(const State& S, TPoint P) {
    return S.Grid.ResolveToGrid(ScreenToModel(S, P));
}
