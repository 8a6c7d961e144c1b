#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/MovingSet.h"
#include "model/Point.h"

namespace cse {

struct DocumentSession;

// The corners within a press's reach of a point (`kHitMargin` model units on each axis), in
// the order the press scans them: slots from 50 down, in each corners 1 to 4. The first is
// the corner a press there picks. A plain value: no allocation.
class CornerStack {
  public:
    static CornerStack at(const ElementTable& table, Point p);

    int32_t count() const { return size; }
    bool empty() const { return size == 0; }
    // The corner at `index` (from 0) in the scan order; none outside the stack.
    CornerRef operator[](int32_t index) const;
    // Where `corner` stands in the scan order; -1 when it is not in the stack.
    int32_t indexOf(CornerRef corner) const;
    friend bool operator==(const CornerStack&, const CornerStack&) = default;

  private:
    std::array<uint8_t, kMaxElements> bits{}; // corner k of slot n + 1 at bit k - 1
    int32_t size = 0;
};

// Where the last step through a stack was: the point, the stack there then, and the place
// of the corner it selected.
struct StackStep {
    Point at;
    CornerStack stack;
    int32_t index = -1;
};

// Alt+click, or the keyboard route, at model point `at`: selects exactly one corner of the
// stack there (no element, no other corner; it takes the anchor). That is the corner a press
// picks, or, when the last step was through the same stack and its corner is still the whole
// selection, the next one down in the press's order, back to the top after the last. False,
// changing nothing, where no corner is within reach.
bool stepThroughStack(DocumentSession& state, Point at);

// The keyboard route (Edit > Select Next Corner Here): `stepThroughStack` at the pointer's
// model point, as a selection command (no history step; nothing while a button is held).
void stepThroughCornersAt(DocumentSession& state, Point at);

// The measurement after a step: "element 4, corner 1 — 2 of 3 here", while the stepped-to
// corner is still the whole selection and the stack at the step's point is still the one
// stepped through; nothing otherwise.
std::optional<std::string> stackStepText(const DocumentSession& state);

// The corner an Alt+press on `stack` takes: the first selected one in the press's order, so
// that the one a step reached is dragged rather than the one on top; else the top one.
CornerRef altPressCorner(const ElementTable& table, const CornerStack& stack);

// Corners that coincide exactly, near the pointer: the place within reach of `at` where two
// or more corners of elements in use lie (the nearest such place, ties to the press's
// order) and how many lie there.
struct CornerPile {
    Point place;
    int32_t count = 0;
    friend bool operator==(const CornerPile&, const CornerPile&) = default;
};
std::optional<CornerPile> cornerPileAt(const ElementTable& table, Point at);

} // namespace cse
