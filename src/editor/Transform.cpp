/*
 * Works a transform out in full before touching the drawing. `planTransform` moves the selected
 * corners in a copy of the element table and notes what would change and which links would part;
 * `transformSelection` then writes that copy's corners into the session inside one command. Texts
 * from a dialog pass through `readTransform` first, which yields a spec or a message. The
 * arithmetic stays in long double on the corners' real-valued copies, and whole positions arise
 * only in `placeAtReal`.
 */
#include "editor/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "editor/MovePrecisely.h"
#include "editor/TypedNumbers.h"
#include "model/Rounding.h"
#include "model/Turning.h"

namespace cse {

namespace {
// Beyond this a value is far outside the area and is not stored: a 6-byte real could not
// hold every value a typed factor reaches.
constexpr long double kFarOutside = 1.0e6L;

const char* const kNothingToTransform = "Select the corners or elements to transform first.";
const char* const kNoAnchor =
    "There is no anchor corner to transform about: select a corner first, or choose another "
    "pivot.";
const char* const kFactorsAboveZero = "The scale factors must be numbers greater than 0.";

// A turn by a whole number of turns does nothing.
bool turns(double degrees) {
    // `fmod` keeps the sign of the angle, but a negative zero still equals 0, so -360 counts as no
    // turn just as 720 does.
    return std::fmod(static_cast<long double>(degrees), 360.0L) != 0;
}
} // namespace

// Brings the angle into 0 to 360 first: 450 becomes 90, and -90 leaves a rest of -90, which
// becomes 270. The quarter turns are then answered from constants, because the cosine of 90
// degrees worked out in radians is not exactly 0 and would leave a small remainder in the stored
// reals.
Turn turnOf(double degrees) {
    long double rest = std::fmod(static_cast<long double>(degrees), 360.0L);
    if (rest < 0) rest += 360;
    if (rest == 0) return {1, 0};
    if (rest == 90) return {0, 1};
    if (rest == 180) return {-1, 0};
    if (rest == 270) return {0, -1};
    const long double radians = rest * kDegToRad;
    return {std::cos(radians), std::sin(radians)};
}

RealPoint turnAndScale(RealPoint p, Turn turn, double scaleX, double scaleY, RealPoint pivot) {
    const long double dx = p.x - pivot.x;
    const long double dy = p.y - pivot.y;
    // With Y up, a clockwise turn takes (1, 0) to (0, -1).
    const long double tx = dx * turn.cos + dy * turn.sin;
    const long double ty = dy * turn.cos - dx * turn.sin;
    // The factors act along the drawing's axes after the turn, so the order matters: (1, 0) turned
    // by 90 about the origin with `scaleY` 2 ends at (0, -2), while scaling first would give (0,
    // -1).
    return {pivot.x + tx * scaleX, pivot.y + ty * scaleY};
}

RealPoint realsOf(const Corner& c) {
    return {static_cast<long double>(c.realX()), static_cast<long double>(c.realY())};
}

bool placeAtReal(Corner& c, RealPoint p) {
    // Written as a negated `<=` so that a NaN, for which each comparison is false, is refused as
    // well. It has to come before the conversion to `Real48`.
    if (!(std::fabs(p.x) <= kFarOutside && std::fabs(p.y) <= kFarOutside)) return false;
    const Real48 realX = p.x;
    const Real48 realY = p.y;
    // Rounds the stored form rather than `p`, so that the position always agrees with the
    // real-valued copy kept beside it.
    const int32_t x = roundHalfEven(realX);
    const int32_t y = roundHalfEven(realY);
    // Both coordinates are judged before the first assignment; a corner is never left with only
    // one of them moved.
    if (!insideArea(x, y)) return false;
    c.x = x;
    c.y = y;
    c.setReals(realX, realY);
    return true;
}

std::optional<RealPoint> pivotPoint(const ElementTable& table, const MovingSet& moving,
                                    const Pivot& pivot) {
    switch (pivot.kind) {
    case PivotKind::Origin:
        return RealPoint{};
    case PivotKind::TypedPoint:
        return RealPoint{pivot.x, pivot.y};
    case PivotKind::Anchor: {
        // At most one corner carries the mark; were there several, the last would count.
        std::optional<RealPoint> anchor;
        for (const auto& elem : table)
            for (const auto& corner : elem.corners)
                if (elem.used && corner.anchor) anchor = realsOf(corner);
        return anchor;
    }
    case PivotKind::Centre:
        break;
    }
    // The middle of the box, not the average of the corners: x values 0, 1 and 10 give 5. The
    // first corner sets all four sides, since starting from 0 would pull the origin into the box.
    // With no corners the result is the origin, but `planTransform` refuses an empty set before it
    // asks.
    long double left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    moving.forEach(table, [&](const Corner& c) {
        const RealPoint r = realsOf(c);
        left = first ? r.x : std::min(left, r.x);
        right = first ? r.x : std::max(right, r.x);
        bottom = first ? r.y : std::min(bottom, r.y);
        top = first ? r.y : std::max(top, r.y);
        first = false;
    });
    return RealPoint{(left + right) / 2, (bottom + top) / 2};
}

// Stops at the first text it refuses, in the order angle, X factor, Y factor, pivot X, pivot Y, so
// the message is about one field at a time.
std::variant<TransformSpec, std::string> readTransform(const TransformTexts& texts) {
    auto notANumber = [](const std::string& text) {
        std::string message = "\"";
        message += typedText(text);
        message += "\" is not a number.";
        return message;
    };
    TransformSpec spec;
    const auto degrees = typedReal(texts.degrees);
    if (!degrees) return notANumber(texts.degrees) + " The angle is in degrees.";
    spec.degrees = *degrees;
    // The pairs hold pointers, so one loop body reads each text and writes its factor straight
    // into `spec`.
    for (auto [text, factor] : {std::pair{&texts.scaleX, &spec.scaleX},
                                std::pair{&texts.scaleY, &spec.scaleY}}) {
        const auto value = typedReal(*text);
        if (!value) return notANumber(*text) + " " + kFactorsAboveZero;
        // "0" and "-2" are numbers, so they get the range message without the complaint that they
        // are none.
        if (!(*value > 0)) return std::string(kFactorsAboveZero);
        *factor = *value;
    }
    spec.pivot.kind = texts.pivot;
    if (texts.pivot == PivotKind::TypedPoint) {
        const auto x = typedReal(texts.pivotX);
        if (!x) return notANumber(texts.pivotX) + " The pivot's X and Y are numbers.";
        const auto y = typedReal(texts.pivotY);
        if (!y) return notANumber(texts.pivotY) + " The pivot's X and Y are numbers.";
        spec.pivot.x = *x;
        spec.pivot.y = *y;
    }
    return spec;
}

TransformPlan planTransform(const ElementTable& table, const TransformSpec& spec) {
    TransformPlan plan;
    plan.after = table;
    // Repeats the check on the factors because a spec can be filled in without `readTransform`.
    // The negated form catches NaN, and infinite values are turned away before any arithmetic.
    if (!(spec.scaleX > 0 && spec.scaleY > 0) || !std::isfinite(spec.scaleX) ||
        !std::isfinite(spec.scaleY) || !std::isfinite(spec.degrees)) {
        plan.refusal = kFactorsAboveZero;
        return plan;
    }
    plan.moving = movingSet(table, MoveKind::Selection);
    if (plan.moving.empty()) {
        plan.refusal = kNothingToTransform;
        return plan;
    }
    // Taken from the untouched `table` and fixed before the first corner moves, so every corner
    // turns about the same point.
    const std::optional<RealPoint> pivot = pivotPoint(table, plan.moving, spec.pivot);
    if (!pivot) {
        plan.refusal = kNoAnchor;
        return plan;
    }
    const Turn turn = turnOf(spec.degrees);
    bool outside = false;
    // The moving set was made from `table`, and `after` is a copy of it, so the same slots and
    // corner numbers apply to both.
    plan.moving.forEach(plan.after, [&](Corner& c) {
        const RealPoint to = turnAndScale(realsOf(c), turn, spec.scaleX, spec.scaleY, *pivot);
        if (!placeAtReal(c, to)) outside = true;
    });
    // The walk above goes on past a corner that does not fit, leaving the others moved. Copying
    // `table` back keeps a refused plan from showing half a transform.
    if (outside) {
        plan.refusal = areaMessage();
        plan.after = table;
        return plan;
    }
    // Compares the corners instead of judging by the spec, because a real turn can still move
    // nothing: a single corner turned by 90 about the centre stays where it is.
    plan.moving.forEach(table, [&](const Corner& c) {
        if (!(static_cast<const CornerState&>(c) ==
              static_cast<const CornerState&>(plan.after[c.slot].corners[c.cornerNo])))
            plan.changes = true;
    });
    // Each link once, from the half with the lower slot (or side, for an element's own).
    for (const auto& elem : table) {
        if (!elem.used) continue;
        for (const auto& half : elem.connections) {
            // A link whose halves already stand apart in `table` is passed over, so `broken` lists
            // only what this transform would end.
            if (!half.connected || !half.isClose(table, half.otherSlot, half.otherSide, false))
                continue;
            // For a link between slots 3 and 7, the half in slot 7 is skipped here and the half in
            // slot 3 reports it.
            if (half.otherSlot < elem.slot || (half.otherSlot == elem.slot && half.otherSide < half.side))
                continue;
            if (!half.isClose(plan.after, half.otherSlot, half.otherSide, false))
                plan.broken.push_back({elem.slot, half.side, half.otherSlot, half.otherSide});
        }
    }
    // Whole turns do not count towards the name: 360 degrees with a factor of 2 is a Scale. With
    // neither a turn nor a scale the step falls to Rotate.
    const bool turned = turns(spec.degrees);
    const bool scaled = spec.scaleX != 1 || spec.scaleY != 1;
    plan.step = turned && scaled ? StepKind::RotateAndScale
                : scaled         ? StepKind::Scale
                                 : StepKind::Rotate;
    return plan;
}

std::string linkBreakText(std::size_t count) {
    if (count == 0) return "no link will break";
    if (count == 1) return "1 link will break";
    return std::to_string(count) + " links will break";
}

bool transformSelection(DocumentSession& state, const TransformSpec& spec) {
    const TransformPlan plan = planTransform(std::as_const(state.elements), spec);
    if (!plan.refusal.empty() || !plan.changes) return false;
    const CommandNeeds needs{.step = plan.step,
                             .whileHeld = WhileHeld::Refused,
                             .links = LinkCheck::After};
    // Set inside the command's body, so it stays false when `runCommand` declines to run it.
    bool did = false;
    runCommand(state, needs, [&] {
        plan.moving.forEach(state.elements, [&](Corner& c) {
            // Looked up by slot and corner number, which is right only while the table is laid out
            // as it was when the plan was made.
            const Corner& to = plan.after[c.slot].corners[c.cornerNo];
            c.x = to.x;
            c.y = to.y;
            c.setReals(to.realX(), to.realY());
        });
        // No rebase: it would drop the real-valued copies. Base and drag offset wait for the
        // next one, as after a turn of the rotation buttons.
        did = true;
    });
    return did;
}

} // namespace cse
