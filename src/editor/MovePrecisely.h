#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "model/Corner.h"
#include "model/Point.h"

namespace cse {

struct DocumentSession;

// What a command says that would put a corner outside the drawing area (kAreaLimit).
std::string areaMessage();

// What Edit > Move Precisely... does with the selection: put the one selected corner at typed
// coordinates, or move the selection by a typed displacement.
enum class PreciseMoveKind { Nothing, CornerTo, SelectionBy };

// The dialog's start: its title, what its two fields hold at first, and the values they take
// (each bound included). A drag keeps every corner it moves within the drawing area, and so
// does a typed move: for a displacement, the range is what keeps every moved corner inside.
struct PreciseMove {
    PreciseMoveKind kind = PreciseMoveKind::Nothing;
    Point start;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Exactly one corner selected and no element: that corner's place. Otherwise, with elements
// selected, their corners (the elements move whole); else the selected corners.
PreciseMove preciseMoveFor(const DocumentSession& state);
// "Move Corner To" or "Move Selection By".
const char* preciseMoveTitle(PreciseMoveKind kind);

// The typed X and Y as a point, or the message that refuses them: a text that is not a whole
// number, or a value outside the range, which the message names.
std::variant<Point, std::string> readPreciseMove(const PreciseMove& move, const std::string& x,
                                                 const std::string& y);

// Carries out what the dialog accepted, as one history step ("Move Precisely"): the corner
// goes to `typed`, or the selection moves by it, exactly, without the grid; links that no
// longer meet are dropped. A value the range refuses changes nothing.
void movePrecisely(DocumentSession& state, Point typed);

} // namespace cse
