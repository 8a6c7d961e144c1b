#include "editor/ClipboardCommands.h"

#include <cstdint>

#include "clipboard/Clipboard.h"
#include "editor/ClipboardForms.h"
#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

void clearClipboard(DocumentSession& state) {
    clearClipboard(state.program.clipboard, state.grid);
}

void copySelection(DocumentSession& state) {
    copySelection(state.elements, state.program.clipboard, state.grid);
}

void cutSelection(DocumentSession& state) {
    // The clipboard's deletion ends the links to what went itself.
    static constexpr CommandNeeds kCut{.step = StepKind::Cut};
    runCommand(state, kCut, [&] {
        copySelection(state);
        deleteSelected(state.elements, state.grid);
    });
}

void pasteClipboard(DocumentSession& state) {
    static constexpr CommandNeeds kPaste{.step = StepKind::Paste,
                                         .unsavedAnyway = UnsavedAnyway::Paste};
    runCommand(state, kPaste, [&] { pasteInto(state.program.clipboard, state.elements, state.grid); });
}

namespace {
int usedCount(const ElementTable& set) {
    int count = 0;
    for (const Element& elem : set)
        if (elem.used) ++count;
    return count;
}

// The copy's forms, taken before a cut deletes what it copied. The private set keeps its
// partner slots nowhere else: they are written into its halves' partner numbers, which no
// classic paste reads (a pasted half keeps the partner its new slot had).
CopiedForms formsOfCopy(DocumentSession& state) {
    return copiedForms(state.elements, state.document.longName);
}

void offerCopy(DocumentSession& state, const CopiedForms& forms) {
    ElementTable& clipboard = state.program.clipboard;
    const int count = usedCount(clipboard);
    // Nothing copied (nothing selected, or before start-up): the desktop's clipboard stays.
    if (count == 0 || count != usedCount(forms.elements)) return;
    for (int m = 1; m <= count; ++m)
        for (int k = 1; k <= 4; ++k) {
            const Connection& half = forms.elements[m].connections[k];
            clipboard[m].connections[k].otherSlot = half.connected ? half.otherSlot : 0;
        }
    if (SystemClipboard* desktop = state.program.systemClipboard) {
        desktop->put(forms);
        state.program.lastCopiedText = forms.text;
    }
}

enum class Source { Own, Outside, Refused };
struct PasteChoice {
    Source source = Source::Own;
    PasteSet set;
    const char* refusal = nullptr;
};

// Where a paste takes its elements from: the private form first, then plain text. What this
// program put there last (by content) is its own clipboard's, as is a clipboard holding
// nothing this editor reads.
PasteChoice choosePaste(DocumentSession& state) {
    PasteChoice choice;
    SystemClipboard* desktop = state.program.systemClipboard;
    if (!desktop) return choice;
    const ClipboardHolding held = desktop->held();
    const std::string& mine = state.program.lastCopiedText;
    bool tooLarge = false, someText = false;
    for (const std::optional<HeldForm>* form : {&held.own, &held.text}) {
        if (!*form) continue;
        if ((*form)->tooLarge) {
            tooLarge = true;
            continue;
        }
        if (!mine.empty() && (*form)->bytes == mine) return choice;
        if (auto set = readPasteSet((*form)->bytes, state.grid)) {
            choice.source = Source::Outside;
            choice.set = *set;
            return choice;
        }
        someText = true;
    }
    if (tooLarge || someText) {
        choice.source = Source::Refused;
        choice.refusal = tooLarge ? kClipboardTooLargeMessage : kNoCrossSectionMessage;
    }
    return choice;
}

// Pastes `set` moved by `offset`: one step, and a notice of what did not fit. Nothing that
// fits is nothing changed.
void pasteSet(DocumentSession& state, const PasteSet& set, Point offset, int fit) {
    if (fit < set.count) state.host().showNotice(notAllPastedMessage(fit, set.count));
    if (fit == 0) return;
    static constexpr CommandNeeds kPasteSet{.step = StepKind::Paste};
    runCommand(state, kPasteSet, [&] { placePasteSet(set, offset, state.elements, state.grid); });
}
} // namespace

std::string notAllPastedMessage(int pasted, int offered) {
    return std::to_string(pasted) + " of " + std::to_string(offered) +
           " elements pasted: the drawing has no free slot";
}

void cutToClipboard(DocumentSession& state) {
    const CopiedForms forms = formsOfCopy(state);
    cutSelection(state);
    offerCopy(state, forms);
}
void copyToClipboard(DocumentSession& state) {
    copySelection(state);
    offerCopy(state, formsOfCopy(state));
}
void pasteFromClipboard(DocumentSession& state) {
    const PasteChoice choice = choosePaste(state);
    switch (choice.source) {
    case Source::Own:
        pasteClipboard(state);
        return;
    case Source::Refused:
        state.host().showNotice(choice.refusal);
        return;
    case Source::Outside:
        if (choice.set.count == 0) {
            state.host().showNotice(kNothingToPasteMessage);
            return;
        }
        pasteSet(state, choice.set, {0, 0}, fittingCount(choice.set, state.elements));
        return;
    }
}

void pasteAtPointer(DocumentSession& state) {
    const std::optional<Point> pointer = state.host().pointerOnSurface();
    if (!pointer) {
        state.host().showNotice(kPointerOffSurfaceMessage);
        return;
    }
    PasteChoice choice = choosePaste(state);
    if (choice.source == Source::Refused) {
        state.host().showNotice(choice.refusal);
        return;
    }
    if (choice.source == Source::Own) choice.set = pasteSetOf(state.program.clipboard);
    const PasteSet& set = choice.set;
    if (set.count == 0) {
        state.host().showNotice(kNothingToPasteMessage);
        return;
    }
    const Point target = snapToSpacing(*pointer, state.grid.currentSpacing());
    const Point first = set.elements[1].corners[1].position();
    const int64_t dx = int64_t{target.x} - first.x, dy = int64_t{target.y} - first.y;
    const Point offset{static_cast<int32_t>(dx), static_cast<int32_t>(dy)};
    const int fit = fittingCount(set, state.elements);
    // A set lying far beyond the area (a file may hold any coordinates) is refused before
    // its move could overflow.
    const bool farOff = dx != offset.x || dy != offset.y;
    if (fit > 0 && (farOff || !staysInsideArea(set, fit, offset))) {
        state.host().showNotice(kLeavesAreaMessage);
        return;
    }
    pasteSet(state, set, offset, fit);
}

} // namespace cse
