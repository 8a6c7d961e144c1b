#pragma once
#include <string>
#include <variant>

#include "editor/Transform.h"

namespace cse {

struct DocumentSession;

// Edit > Array...: a row of copies of the selected elements, each made from the one before:
// moved by a typed offset, then turned by a typed angle about the pivot, which moves along
// by the offset from copy to copy. Sides of neighbouring copies (the originals and the first
// copy among them) that coincide in opposite directions can be linked as they are made.
struct ArraySpec {
    int count = 1;
    double offsetX = 0;
    double offsetY = 0;
    double degrees = 0;
    Pivot pivot;
    bool linkTouching = true;
};

// The most copies one Array makes: every slot but one is then in use.
inline constexpr int kMaxArrayCopies = kMaxElements - 1;

// The dialog's texts; the typed pivot's X and Y are read only for that pivot.
struct ArrayTexts {
    std::string count, offsetX, offsetY, degrees, pivotX, pivotY;
    PivotKind pivot = PivotKind::Centre;
    bool linkTouching = true;
};
std::variant<ArraySpec, std::string> readArray(const ArrayTexts& texts);

// The copies worked out without making them: the drawing with them, or why they cannot be
// made (nothing selected, no anchor, not enough free slots, a corner outside the area).
struct ArrayPlan {
    std::string refusal;
    ElementTable after;
};
ArrayPlan planArray(const ElementTable& table, const ArraySpec& spec);

// Makes the copies as one history step ("Array"): they join the selection, with the links
// between copies of linked elements and, with `linkTouching`, those of touching sides of
// neighbours. Refused while a button is held, and a plan that is refused changes nothing.
// True when the copies were made.
bool makeArray(DocumentSession& state, const ArraySpec& spec);

} // namespace cse
