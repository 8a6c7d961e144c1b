#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cse {

// The numbers of the zoom commands and the factor dialog, kept free of the window so that
// their rules read in one place.

// A factor typed by the user: a decimal number with an optional sign, fraction and
// exponent, blanks around it allowed, the decimal separator a period whatever the locale.
// Infinities, NaN and texts with anything else in them are no number.
std::optional<double> textToFloat(std::string_view text);

// The general float format with 15 significant digits, period as decimal separator:
// 1 -> "1", 2.5 -> "2.5", 1.1f widened -> "1.10000002384186".
std::string floatText(long double value);

// The caption of the View item that resets to the remembered factor.
std::string lastFactorCaption(float factor);

// The surface a factor asks for: Round(200 x factor) wide and 2 pixels less high.
struct SurfaceSize {
    int width;
    int height;
};
SurfaceSize surfaceForFactor(double factor);

// The largest side of any surface whose size comes from outside the program (the settings
// file, a zoom factor, an export): a picture of 8192 by 8192 pixels is 256 MB at 4 bytes a
// pixel, while a window system's own limit of 32767 would allow 4 GB.
inline constexpr int kMaxSurfaceSide = 8192;

// The whole factor one step from a surface `surfaceWidth` pixels wide: up (`up`) the
// smallest whole factor whose surface is wider, down the largest whose surface is narrower
// (a surface between two whole factors goes to the nearer one that way). Nothing below 1.
// Whether the window can show it is factorFits' to say.
std::optional<int> nextWholeFactor(int surfaceWidth, bool up);

// Whether a factor step up may go to `factor`: its window, the surface and the window's own
// width and height beyond it, fits the room the screen has for windows on both sides. The
// steps stop at the largest factor that fits; the factor dialog is bound by factorFits only.
bool stepFitsScreen(int factor, int extraWidth, int extraHeight, int roomWidth, int roomHeight);

// Whether a factor may be applied: finite, above 0, giving a surface at least a pixel high
// (so the scales never become 0), and a window of no more than kMaxSurfaceSide a side once
// the window's own width and height beyond the surface are added (so the surface is smaller
// still).
bool factorFits(double factor, int extraWidth, int extraHeight);

} // namespace cse
