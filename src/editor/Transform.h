#pragma once
#include <string>
#include <variant>
#include <vector>

#include "editor/MovingSet.h"
#include "history/History.h"
#include "model/Element.h"

namespace cse {

struct DocumentSession;

// Edit > Transform...: a turn by a typed angle, then a scale by typed factors, about a pivot,
// worked on the corners' real-valued copies as the rotation buttons turn them, so that
// fractions are kept between transforms and only the positions round.

// A point between corners: a pivot, a corner's real-valued copy on its way.
struct RealPoint {
    long double x = 0;
    long double y = 0;
};

// What a transform turns about: the origin, the anchor corner, a typed point, or the middle of
// the box around the real-valued copies of the corners it moves.
enum class PivotKind { Origin, Anchor, TypedPoint, Centre };
struct Pivot {
    PivotKind kind = PivotKind::Centre;
    double x = 0;
    double y = 0;
};

struct TransformSpec {
    // Positive turns clockwise on screen, as the rotation buttons do.
    double degrees = 0;
    double scaleX = 1;
    double scaleY = 1;
    Pivot pivot;
};

// The cosine and sine of a turn by `degrees`: exact for whole quarter turns, so that 90°
// moves a corner on the grid to a corner on the grid with nothing left over.
struct Turn {
    long double cos = 1;
    long double sin = 0;
};
Turn turnOf(double degrees);
// `p` turned by `turn` about `pivot` (clockwise on screen for a positive angle), then its
// distance from the pivot scaled by `scaleX` and `scaleY`.
RealPoint turnAndScale(RealPoint p, Turn turn, double scaleX, double scaleY, RealPoint pivot);
// A corner's real-valued copy, and the corner put at `p`: its copy holds `p` as the copy
// stores it, its position is that rounded, as a turn leaves it. False, and nothing changed,
// when the position would lie outside the drawing area.
RealPoint realsOf(const Corner& c);
bool placeAtReal(Corner& c, RealPoint p);
// The pivot's point for the corners `moving` takes in `table`; none for the anchor corner
// when no element in use carries it.
std::optional<RealPoint> pivotPoint(const ElementTable& table, const MovingSet& moving,
                                    const Pivot& pivot);

// The dialog's texts: the angle, the two factors and the typed pivot's X and Y (read only for
// that pivot). The message refuses a text that is no number or a factor not greater than 0.
struct TransformTexts {
    std::string degrees, scaleX, scaleY, pivotX, pivotY;
    PivotKind pivot = PivotKind::Centre;
};
std::variant<TransformSpec, std::string> readTransform(const TransformTexts& texts);

// A link of the drawing that the result would end: its two sides.
struct BrokenLink {
    int32_t slot = 0;
    Side side = LeftSide;
    int32_t otherSlot = 0;
    Side otherSide = LeftSide;
};

// The transform worked out without doing it: what the preview shows and OK does.
struct TransformPlan {
    // Why it cannot be done (nothing selected, no anchor, a factor not above 0, a corner
    // outside the area); empty when it can.
    std::string refusal;
    // Whether any corner would change, its position or its real-valued copy.
    bool changes = false;
    MovingSet moving;
    // The drawing as the result has it.
    ElementTable after;
    // The links that meet now and would not then, each once.
    std::vector<BrokenLink> broken;
    StepKind step = StepKind::Rotate;
};
TransformPlan planTransform(const ElementTable& table, const TransformSpec& spec);

// "2 links will break", "1 link will break", "no link will break".
std::string linkBreakText(std::size_t count);

// Carries the plan out as one history step named after what it did (Rotate, Scale, Rotate
// And Scale); the links that no longer meet end. Refused while a button is held, and a plan
// that is refused changes nothing. True when the drawing changed.
bool transformSelection(DocumentSession& state, const TransformSpec& spec);

} // namespace cse
