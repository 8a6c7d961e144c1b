/*
 * Checks the typed texts of an array, works out the whole result on a copy of the element table
 * and puts it in place as one command. Data runs from the spec readArray builds through planArray
 * to makeArray, which plans from the current elements itself. Each round copies the group made by
 * the round before, so offset and turn add up along the row. An empty refusal text is what marks a
 * plan as good.
 */
#include "editor/ArrayCopies.h"

#include <utility>
#include <vector>

#include "editor/CommandRunner.h"
#include "editor/Connect.h"
#include "editor/Copies.h"
#include "editor/DocumentSession.h"
#include "editor/MovePrecisely.h"
#include "editor/TypedNumbers.h"

namespace cse {

namespace {
const char* const kNothingToCopy = "Select the elements to copy first.";
const char* const kArrayNoAnchor =
    "There is no anchor corner to turn about: select a corner first, or choose another pivot.";

std::string countMessage() {
    return "The number of copies must be a whole number from 1 to " +
           std::to_string(kMaxArrayCopies) + ".";
}

std::string notNumber(const std::string& text, const char* what) {
    std::string message = "\"";
    message += typedText(text);
    message += "\" is not a number. ";
    message += what;
    return message;
}
} // namespace

// The first text that cannot be read decides the message, in the order count, offset, angle,
// pivot.
std::variant<ArraySpec, std::string> readArray(const ArrayTexts& texts) {
    ArraySpec spec;
    const auto count = typedWhole(texts.count);
    if (!count || *count < 1 || *count > kMaxArrayCopies) return countMessage();
    spec.count = *count;
    const auto x = typedReal(texts.offsetX);
    if (!x) return notNumber(texts.offsetX, "The offset's X and Y are numbers.");
    const auto y = typedReal(texts.offsetY);
    if (!y) return notNumber(texts.offsetY, "The offset's X and Y are numbers.");
    const auto degrees = typedReal(texts.degrees);
    if (!degrees) return notNumber(texts.degrees, "The angle is in degrees.");
    spec.offsetX = *x;
    spec.offsetY = *y;
    spec.degrees = *degrees;
    spec.pivot.kind = texts.pivot;
    if (texts.pivot == PivotKind::TypedPoint) {
        const auto px = typedReal(texts.pivotX);
        if (!px) return notNumber(texts.pivotX, "The pivot's X and Y are numbers.");
        const auto py = typedReal(texts.pivotY);
        if (!py) return notNumber(texts.pivotY, "The pivot's X and Y are numbers.");
        spec.pivot.x = *px;
        spec.pivot.y = *py;
    }
    spec.linkTouching = texts.linkTouching;
    return spec;
}

ArrayPlan planArray(const ElementTable& table, const ArraySpec& spec) {
    ArrayPlan plan;
    plan.after = table;
    // A refusal can come when some copies are already in the table, so it is set back to the
    // drawing as given.
    auto refuse = [&](std::string why) {
        plan.refusal = std::move(why);
        plan.after = table;
        return std::move(plan);
    };
    // A spec need not come from readArray, and a negative count would turn huge in the unsigned
    // product below.
    if (spec.count < 1 || spec.count > kMaxArrayCopies) return refuse(countMessage());
    const std::vector<int32_t> sources = selectedElements(table);
    if (sources.empty()) return refuse(kNothingToCopy);
    const std::vector<int32_t> free = freeSlots(table);
    const std::size_t needed = sources.size() * static_cast<std::size_t>(spec.count);
    if (free.size() < needed) return refuse(freeSlotsMessage("Array", needed, free));
    // The elements move whole: corners selected beside them take no part.
    const std::optional<RealPoint> start =
        pivotPoint(table, movingSet(table, MoveKind::Selection), spec.pivot);
    if (!start) return refuse(kArrayNoAnchor);

    const Turn turn = turnOf(spec.degrees);
    RealPoint pivot = *start;
    std::span<const int32_t> previous(sources);
    for (int k = 0; k < spec.count; ++k) {
        // Each round has its own stretch of the free slots: with 3 sources, round 0 takes entries
        // 0 to 2 and round 1 entries 3 to 5.
        const std::span<const int32_t> copies(free.data() + k * sources.size(), sources.size());
        copyGroup(plan.after, previous, copies, false);
        // The pivot moves before the turn: with offset (10, 0) and pivot (0, 0) the first copy
        // turns about (10, 0), the second about (20, 0).
        pivot = {pivot.x + spec.offsetX, pivot.y + spec.offsetY};
        const bool inside = placeGroup(plan.after, copies, [&](RealPoint p) {
            return turnAndScale({p.x + spec.offsetX, p.y + spec.offsetY}, turn, 1, 1, pivot);
        });
        if (!inside) return refuse(areaMessage());
        for (const int32_t slot : copies)
            for (auto& c : plan.after[slot].corners) c.selected = false;
        // Sides are compared only once the copies lie in place. Only neighbours are paired: three
        // copies turned by 90 degrees without an offset close a ring, yet the third is not paired
        // with the originals.
        if (spec.linkTouching)
            for (const int32_t own : previous)
                for (const int32_t next : copies) linkCoincidingSides(plan.after, own, next);
        previous = copies;
    }
    return plan;
}

bool makeArray(DocumentSession& state, const ArraySpec& spec) {
    static constexpr CommandNeeds kArray{.step = StepKind::Array,
                                         .whileHeld = WhileHeld::Refused,
                                         .links = LinkCheck::After};
    if (state.gesture.buttonDown()) return false;
    const ArrayPlan plan = planArray(std::as_const(state.elements), spec);
    // Leaving before runCommand keeps a refused plan from starting a command at all.
    if (!plan.refusal.empty()) return false;
    runCommand(state, kArray, [&] { state.elements = plan.after; });
    return true;
}

} // namespace cse
