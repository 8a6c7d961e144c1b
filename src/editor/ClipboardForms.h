#pragma once
#include <optional>
#include <string>

#include "editor/SystemClipboard.h"
#include "model/Element.h"
#include "model/Grid.h"

namespace cse {

// The clipboard's forms of a set of elements, and the set read back from one: what Copy puts
// on the desktop's clipboard and what Paste takes from another window or program.

// The private form's type: the same .cs text, marked as this editor's own.
inline constexpr const char* kElementsMimeType = "application/x-cross-section-elements";

// The selected elements in use of `drawing`, packed into slots 1 upward in table order, each
// link between two of them renumbered to their new slots and every other link dropped, and
// the .cs text of them under `longName`. Selection and anchors are not part of the forms.
CopiedForms copiedForms(const ElementTable& drawing, const std::string& longName);

// Elements read from a clipboard text, packed into slots 1 to `count`, each link naming
// its partner by its slot here.
struct PasteSet {
    ElementTable elements;
    int count = 0;
};

// The elements of a .cs text that reads without a problem; nothing for any other text (one
// that is not a cross section, or that the reader had to cut short or mend). `grid` takes
// the corners' bases.
std::optional<PasteSet> readPasteSet(const std::string& text, const Grid& grid);

// The private clipboard's elements as a paste set: packed, in clipboard order. Their links
// name nothing (the private set keeps no partner slots), so it is only moved.
PasteSet pasteSetOf(const ElementTable& clipboard);

// How many elements of `set` the drawing has free slots for.
int fittingCount(const PasteSet& set, const ElementTable& drawing);
// Whether the first `count` elements of `set`, moved by `offset`, stay inside -100..100.
bool staysInsideArea(const PasteSet& set, int count, Point offset);

// Puts the elements of `set` into the drawing's lowest free slots in order, as many as fit,
// moved by `offset` (their bases onto `grid`), selected, the selection already there kept;
// the links between pasted elements point at their new slots, links to elements that did
// not fit are dropped. Answers how many were pasted.
int placePasteSet(const PasteSet& set, Point offset, ElementTable& drawing, const Grid& grid);

} // namespace cse
