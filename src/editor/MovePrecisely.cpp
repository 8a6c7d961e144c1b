#include "editor/MovePrecisely.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "editor/LinkedCorners.h"
#include "editor/MovingSet.h"

namespace cse {

std::string areaMessage() {
    return "X and Y must be whole numbers from " + std::to_string(-kAreaLimit) + " to " +
           std::to_string(kAreaLimit) + ".";
}

namespace {
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One sign at most, then digits; leading zeros are fine. A number too large for any range
// comes back as the largest magnitude, so that it is refused for its range, not its form.
std::optional<int64_t> wholeNumber(const std::string& text) {
    const std::string t = trimmed(text);
    std::size_t at = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) at = 1;
    if (at == t.size()) return std::nullopt;
    constexpr int64_t kLargest = INT64_MAX / 10 - 1;
    int64_t magnitude = 0;
    for (; at < t.size(); ++at) {
        const char c = t[at];
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = std::min(kLargest, magnitude * 10 + (c - '0'));
    }
    return negative ? -magnitude : magnitude;
}

std::string rangeMessage(const PreciseMove& move) {
    const std::string area =
        std::to_string(-kAreaLimit) + " to " + std::to_string(kAreaLimit);
    if (move.kind == PreciseMoveKind::CornerTo) return areaMessage();
    if (move.minX > move.maxX || move.minY > move.maxY)
        return "The selection is too large to stay within " + area +
               " on both axes: it cannot be moved precisely.";
    return "X must be a whole number from " + std::to_string(move.minX) + " to " +
           std::to_string(move.maxX) + ", and Y from " + std::to_string(move.minY) + " to " +
           std::to_string(move.maxY) + ", so that every corner stays within " + area + ".";
}
} // namespace

namespace {
// The move of `moving`: the corners of the selected elements when there are any, else the
// selected corners.
PreciseMove preciseMoveOf(const DocumentSession& state, const MovingSet& moving) {
    PreciseMove move;
    int32_t left = INT32_MAX, right = INT32_MIN, bottom = INT32_MAX, top = INT32_MIN;
    moving.forEach(state.elements, [&](const Corner& c) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    });
    if (moving.empty()) return move;
    if (moving.count() == 1 && !moving.elementsWhole()) {
        const CornerRef only = moving.reference();
        move.kind = PreciseMoveKind::CornerTo;
        move.start = state.elements[only.slot].corners[only.corner].position();
        move.minX = move.minY = -kAreaLimit;
        move.maxX = move.maxY = kAreaLimit;
        return move;
    }
    move.kind = PreciseMoveKind::SelectionBy;
    // In 64 bits: a corner read from a file may lie anywhere.
    auto bound = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, -INT32_MAX, INT32_MAX));
    };
    move.minX = bound(int64_t{-kAreaLimit} - left);
    move.maxX = bound(int64_t{kAreaLimit} - right);
    move.minY = bound(int64_t{-kAreaLimit} - bottom);
    move.maxY = bound(int64_t{kAreaLimit} - top);
    return move;
}
} // namespace

PreciseMove preciseMoveFor(const DocumentSession& state) {
    return preciseMoveOf(state, movingSet(state.elements, MoveKind::Selection));
}

const char* preciseMoveTitle(PreciseMoveKind kind) {
    return kind == PreciseMoveKind::CornerTo ? "Move Corner To" : "Move Selection By";
}

std::variant<Point, std::string> readPreciseMove(const PreciseMove& move, const std::string& x,
                                                 const std::string& y) {
    const auto px = wholeNumber(x), py = wholeNumber(y);
    if (!px || !py) {
        const std::string& text = px ? y : x;
        // Appended piece by piece: GCC 12 at -O3 sees a false overlap (-Wrestrict) in the
        // chain of operator+ over a literal.
        std::string message = "\"";
        message += trimmed(text);
        message += "\" is not a whole number. ";
        message += rangeMessage(move);
        return message;
    }
    if (*px < move.minX || *px > move.maxX || *py < move.minY || *py > move.maxY)
        return rangeMessage(move);
    return Point{static_cast<int32_t>(*px), static_cast<int32_t>(*py)};
}

void movePrecisely(DocumentSession& state, Point typed) {
    static constexpr CommandNeeds kMovePrecisely{.step = StepKind::MovePrecisely,
                                                 .whileHeld = WhileHeld::Refused,
                                                 .links = LinkCheck::After};
    runCommand(state, kMovePrecisely, [&] {
        // What the dialog offered is judged from the selection; the move also takes the
        // corners kept linked, which lie on moved corners and so change no bound.
        MovingSet moving = movingSet(state.elements, MoveKind::Selection);
        const PreciseMove move = preciseMoveOf(state, moving);
        if (state.program.keepLinksWhileDragging) takeLinkedCornersAlong(moving, state.elements);
        if (move.kind == PreciseMoveKind::Nothing || typed.x < move.minX || typed.x > move.maxX ||
            typed.y < move.minY || typed.y > move.maxY)
            return false;
        auto towards = [](int32_t to, int32_t from) {
            return static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{to} - from, -INT32_MAX, INT32_MAX));
        };
        const Point by = move.kind == PreciseMoveKind::CornerTo
                             ? Point{towards(typed.x, move.start.x), towards(typed.y, move.start.y)}
                             : typed;
        if (by == Point{0, 0}) return false;
        // Exactly there: no grid, and within the area by the range.
        rebaseCorners(state.elements);
        moving.forEach(state.elements, [&](Corner& c) { c.moveBy(by, kFreeMove); });
        rebaseCorners(state.elements);
        return true;
    });
}

} // namespace cse
