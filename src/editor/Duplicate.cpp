/*
 * Copies the selected elements into free slots and remembers the result, so that repeated
 * duplicates can keep an even spacing. duplicateSelection builds the copies in a scratch table,
 * commits that table as one command, then stores the offset, the copies' slots and a snapshot in
 * the session's trail. The next call goes through duplicateOffset, which has
 * copiesMovedSinceDuplicate compare the live table with that snapshot.
 */
#include "editor/Duplicate.h"

#include <utility>

#include "editor/CommandRunner.h"
#include "editor/Copies.h"
#include "editor/DocumentSession.h"
#include "editor/MovePrecisely.h"

namespace cse {

namespace {
// Both halves of every link, as the history compares them.
bool sameLinks(const Element& a, const Element& b) {
    for (int k = 1; k <= 4; ++k)
        if (!(static_cast<const LinkState&>(a.connections[k]) ==
              static_cast<const LinkState&>(b.connections[k])))
            return false;
    return true;
}
} // namespace

std::optional<Point> copiesMovedSinceDuplicate(const DocumentSession& state) {
    const DuplicateTrail& trail = state.duplicateTrail;
    // A document loaded or cleared since has another load count, so a trail from the previous
    // drawing is not matched against this one.
    if (!trail.open || trail.loadCount != state.document.loadCount) return std::nullopt;
    const ElementTable& now = state.elements;
    std::optional<Point> moved;
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& was = trail.left[n];
        const Element& is = now[n];
        // Checked for unused slots too, so an element added or deleted since ends the repeat, as
        // does a changed selection.
        if (was.used != is.used || was.selected != is.selected) return std::nullopt;
        if (!was.used) continue;
        if (!sameLinks(was, is)) return std::nullopt;
        const bool copy = trail.copies[static_cast<std::size_t>(n - 1)];
        for (int k = 1; k <= 4; ++k) {
            const Point by{is.corners[k].x - was.corners[k].x, is.corners[k].y - was.corners[k].y};
            if (!copy) {
                if (!(by == Point{0, 0})) return std::nullopt;
                continue;
            }
            // The first corner of the first copy sets the offset and every later one must agree,
            // so a reshaped copy gives none. Copies left where they were give {0, 0}, not none.
            if (moved && !(*moved == by)) return std::nullopt;
            moved = by;
        }
    }
    return moved;
}

Point duplicateOffset(const DocumentSession& state) {
    if (const std::optional<Point> moved = copiesMovedSinceDuplicate(state)) {
        const Point& last = state.duplicateTrail.offset;
        // The stored offset is the whole distance from the originals, so the move is added to it:
        // copies made at {10, -10} and then dragged by {30, 10} put the next ones at {40, 0}.
        return {saturatingAdd(last.x, moved->x), saturatingAdd(last.y, moved->y)};
    }
    const int32_t spacing = state.program.settings.gridSpacing;
    const int32_t step = spacing > 0 ? spacing : 10;
    // Right and down on screen: the model's Y runs up.
    return {step, -step};
}

bool duplicateSelection(DocumentSession& state) {
    static constexpr CommandNeeds kDuplicate{.step = StepKind::Duplicate,
                                             .whileHeld = WhileHeld::Refused,
                                             .links = LinkCheck::After};
    if (state.gesture.buttonDown()) return false;
    const ElementTable& drawing = state.elements;
    const std::vector<int32_t> sources = selectedElements(drawing);
    if (sources.empty()) {
        state.host().showMessage("Select the elements to duplicate first.");
        return false;
    }
    const std::vector<int32_t> free = freeSlots(drawing);
    if (free.size() < sources.size()) {
        state.host().showMessage(freeSlotsMessage("Duplicate", sources.size(), free));
        return false;
    }
    const Point offset = duplicateOffset(state);
    // A view into `free`, which has to outlive it; the size check above keeps it within bounds.
    const std::span<const int32_t> targets(free.data(), sources.size());
    // Worked out on a copy, so that a refusal leaves the drawing as it was.
    ElementTable after = drawing;
    copyGroup(after, sources, targets, true);
    const bool inside = placeGroup(after, targets, [&](RealPoint p) {
        return RealPoint{p.x + offset.x, p.y + offset.y};
    });
    if (!inside) {
        state.host().showMessage(areaMessage());
        return false;
    }
    runCommand(state, kDuplicate, [&] { state.elements = after; });
    DuplicateTrail& trail = state.duplicateTrail;
    trail.open = true;
    trail.loadCount = state.document.loadCount;
    trail.offset = offset;
    trail.copies = {};
    for (const int32_t slot : targets) trail.copies[static_cast<std::size_t>(slot - 1)] = true;
    // Taken after the command has run, so that the snapshot holds the table as the command left
    // it; any difference found later is then a later change.
    trail.left = std::as_const(state.elements);
    return true;
}

} // namespace cse
