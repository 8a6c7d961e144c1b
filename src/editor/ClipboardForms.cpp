/*
 * Carries elements between the drawing and the clipboard as sets whose elements fill the slots
 * from 1 upwards. copiedForms packs the selection and writes it as text; readPasteSet and
 * pasteSetOf build a set from such a text or from the editor's own clipboard. fittingCount and
 * staysInsideArea are asked before placePasteSet, which puts the set into free slots. Links are
 * stored as slot numbers, so packing and placing both renumber them, and a link whose partner
 * stays behind ends.
 */
#include "editor/ClipboardForms.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "clipboard/Clipboard.h"
#include "document/CsReader.h"
#include "document/CsWriter.h"

namespace cse {

namespace {
// Renumbers the links of the elements copied into `packed` from `source`: `newSlot[n]` is the
// packed slot of source slot n (0 where it was not copied). A link keeps its partner only
// when that partner came along and holds the link back.
void renumberLinks(const ElementTable& source, const std::array<int, kMaxElements + 1>& newSlot,
                   const std::array<int, kMaxElements + 1>& oldSlot, int count,
                   ElementTable& packed) {
    // With slots 3 and 7 copied to 1 and 2, a link from 3 to 7 becomes one from 1 to 2; a link
    // from 3 to an uncopied slot 5 finds 0 and ends.
    for (int m = 1; m <= count; ++m) {
        const Element& from = source[oldSlot[m]];
        for (int k = 1; k <= 4; ++k) {
            const Connection& half = from.connections[k];
            Connection& copy = packed[m].connections[k];
            // The ranges are tested before the numbers serve as indexes. A side's number is one
            // below the index of its half, hence the + 1 further down.
            const bool partnerNamed = half.connected && half.otherSlot >= 1 &&
                                      half.otherSlot <= kMaxElements &&
                                      half.otherSlot != from.slot && half.otherSide <= TopSide;
            const int partner = partnerNamed ? newSlot[half.otherSlot] : 0;
            bool kept = partner != 0;
            if (kept) {
                const Connection& back = source[half.otherSlot].connections[half.otherSide + 1];
                kept = back.connected && back.otherSlot == from.slot && back.otherSide == half.side;
            }
            // An ended link keeps its old partner number, so that number means something only
            // while connected is set.
            copy.connected = kept;
            if (kept) copy.otherSlot = partner;
        }
    }
}
} // namespace

CopiedForms copiedForms(const ElementTable& drawing, const std::string& longName) {
    CopiedForms forms;
    forms.elements.create(kRestingCorners);
    std::array<int, kMaxElements + 1> newSlot{};
    std::array<int, kMaxElements + 1> oldSlot{};
    int count = 0;
    for (const Element& elem : drawing) {
        if (!elem.selected || !elem.used) continue;
        ++count;
        newSlot[elem.slot] = count;
        oldSlot[count] = elem.slot;
        Element& copy = forms.elements[count];
        elem.copyTo(copy);
        copy.selected = false;
        for (auto& corner : copy.corners)
            corner.selected = false;
    }
    // Links wait until every copied element has its new slot, as a link can lead to a later one.
    // The text is written after that and so names the packed slots.
    renumberLinks(drawing, newSlot, oldSlot, count, forms.elements);
    forms.text = crossSectionText(forms.elements, longName);
    return forms;
}

namespace {
// The reader takes a text of one line (or none) for a drawing of no elements, as it opens an
// empty file; on the clipboard that is any word copied anywhere. A cross section there has
// its counts line at least.
bool hasCountsLine(const std::string& text) {
    // The search starts at the first line end: "word" and "word" with a blank second line both
    // fail, while any visible character on a later line passes.
    const std::size_t end = text.find('\n');
    return end != std::string::npos &&
           text.find_first_not_of(" \t\r\n", end) != std::string::npos;
}
} // namespace

std::optional<PasteSet> readPasteSet(const std::string& text, const Grid& grid) {
    if (text.size() > kLargestClipboardText || !hasCountsLine(text)) return std::nullopt;
    PasteSet set;
    set.elements.create(kRestingCorners);
    std::string longName;
    std::istringstream in(text);
    const ReadOutcome outcome = readCrossSection(set.elements, grid, longName, in);
    // One problem anywhere rejects the whole text, so a damaged cross section is never pasted in
    // part.
    if (!outcome.whole || !outcome.linksValid || !outcome.report.problems.empty() ||
        !outcome.report.droppedLinks.empty() || outcome.report.skippedElementLines != 0)
        return std::nullopt;
    // A readable text without elements gives a set with count 0, not nullopt; pasteFromClipboard
    // has a notice of its own for it.
    for (const Element& elem : set.elements)
        if (elem.used) ++set.count;
    return set;
}

PasteSet pasteSetOf(const ElementTable& clipboard) {
    PasteSet set;
    set.elements.create(kRestingCorners);
    for (const Element& clip : clipboard) {
        if (!clip.used) continue;
        Element& copy = set.elements[++set.count];
        clip.copyTo(copy);
        // Copy wrote the partners' clipboard slots into the halves; a half holds where its
        // partner, copied too, holds it back.
        for (int k = 1; k <= 4; ++k) {
            const Connection& half = clip.connections[k];
            const int partner = half.otherSlot;
            // The order matters: the partner's slot must be in range before the table is read at
            // it.
            bool kept = half.connected && partner >= 1 && partner <= kMaxElements &&
                        partner != clip.slot && half.otherSide <= TopSide &&
                        clipboard[partner].used;
            if (kept) {
                const Connection& back = clipboard[partner].connections[half.otherSide + 1];
                kept = back.connected && back.otherSlot == clip.slot && back.otherSide == half.side;
            }
            copy.connections[k].connected = kept;
            // The number is taken over as it stands, which relies on the clipboard's used slots
            // running from 1 without a gap, as the set's do.
            if (kept) copy.connections[k].otherSlot = partner;
        }
    }
    return set;
}

int fittingCount(const PasteSet& set, const ElementTable& drawing) {
    int free = 0;
    for (const Element& elem : drawing)
        if (!elem.used) ++free;
    return std::min(free, set.count);
}

bool staysInsideArea(const PasteSet& set, int count, Point offset) {
    // Only the first count elements are tested, since the others find no slot and cannot leave the
    // area.
    for (int n = 1; n <= count; ++n)
        for (const Corner& corner : set.elements[n].corners) {
            // Added in 64 bits, so that a far-off corner cannot wrap round into the area.
            if (!insideArea(int64_t{corner.x} + offset.x, int64_t{corner.y} + offset.y))
                return false;
        }
    return true;
}

int placePasteSet(const PasteSet& set, Point offset, ElementTable& drawing, const Grid& grid) {
    std::array<int, kMaxElements + 1> placedAt{};
    int pasted = 0;
    int nextFree = 1;
    // All slots are chosen before anything is copied, because a link can lead to a later element
    // of the set. With slots 1 and 3 in use, three elements go to 2, 4 and 5. When the slots run
    // out, the first elements of the set are the ones placed.
    for (int n = 1; n <= set.count; ++n) {
        while (nextFree <= kMaxElements && drawing[nextFree].used)
            ++nextFree;
        if (nextFree > kMaxElements) break;
        placedAt[n] = nextFree;
        ++pasted;
        ++nextFree;
    }
    for (int n = 1; n <= pasted; ++n) {
        const Element& from = set.elements[n];
        Element& into = drawing[placedAt[n]];
        from.copyTo(into);
        into.selected = true;
        // Without an offset the corners stay just as copied. The sum here has no wider type to
        // fall back on, so a caller with an offset checks it with staysInsideArea first.
        if (offset != Point{0, 0})
            for (auto& corner : into.corners)
                corner.setPosition({corner.x + offset.x, corner.y + offset.y}, grid);
        for (int k = 1; k <= 4; ++k) {
            const Connection& half = from.connections[k];
            Connection& link = into.connections[k];
            // A partner that found no slot counts as none: if only two of three elements fit, a
            // link from the second to the third ends.
            const int partner =
                half.otherSlot >= 1 && half.otherSlot <= pasted ? placedAt[half.otherSlot] : 0;
            link.connected = half.connected && partner != 0;
            if (link.connected) link.otherSlot = partner;
        }
    }
    return pasted;
}

} // namespace cse
