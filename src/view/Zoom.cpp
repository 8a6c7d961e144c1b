/*
 * Turns typed text into a factor and back, and a factor into a surface size, then decides which
 * sizes are allowed. The two fit checks build on each other: a step must first pass the general
 * limit, then the screen's room.
 */
#include "view/Zoom.h"

#include <cstdint>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/Rounding.h"

namespace cse {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view t) {
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

bool startsLikeANumber(std::string_view t) {
    return !t.empty() && ((t.front() >= '0' && t.front() <= '9') || t.front() == '.');
}
} // namespace

std::optional<double> textToFloat(std::string_view text) {
    std::string_view t = trim(text);
    bool negative = false;
    // The sign is taken off here because from_chars accepts no plus; a second sign then fails the
    // digit test below.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which are no factor anyone typed.
    if (!startsLikeANumber(t)) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "2,5" stops at the comma and is refused, as is an
    // overflowing "1e999".
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string floatText(long double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string lastFactorCaption(float factor) {
    return "Reset To Last Factor (" + floatText(static_cast<long double>(factor)) + ":1)";
}

SurfaceSize surfaceForFactor(double factor) {
    const int width = roundHalfEven(static_cast<long double>(factor) * 200);
    return {width, width - 2};
}

std::optional<int> nextWholeFactor(int surfaceWidth, bool up) {
    // A whole factor n gives a surface exactly 200 x n wide.
    if (up) return std::max(surfaceWidth, 0) / 200 + 1;
    // Subtracting 1 sends an exact multiple to the factor below: 400 gives 1, 401 gives 2, and 200
    // gives 0, so no step.
    const int down = (surfaceWidth - 1) / 200;
    if (surfaceWidth < 1 || down < 1) return std::nullopt;
    return down;
}

bool stepFitsScreen(int factor, int extraWidth, int extraHeight, int roomWidth, int roomHeight) {
    // Goes first, as it keeps a huge factor from the integer rounding in surfaceForFactor.
    if (!factorFits(factor, extraWidth, extraHeight)) return false;
    const SurfaceSize s = surfaceForFactor(factor);
    return int64_t{s.width} + extraWidth <= roomWidth &&
           int64_t{s.height} + extraHeight <= roomHeight;
}

bool factorFits(double factor, int extraWidth, int extraHeight) {
    if (!std::isfinite(factor) || factor <= 0) return false;
    // Checked in reals first: a huge factor must not reach the integer rounding.
    if (factor * 200 + extraWidth > kMaxSurfaceSide) return false;
    const SurfaceSize s = surfaceForFactor(factor);
    // The height is 2 less than the width, so a factor of 0.01, 2 pixels wide and 0 high, is
    // refused.
    return s.height >= 1 && s.width + extraWidth <= kMaxSurfaceSide &&
           s.height + extraHeight <= kMaxSurfaceSide;
}

} // namespace cse
