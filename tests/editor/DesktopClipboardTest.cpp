// Copy, Cut and Paste through the desktop's clipboard, with a stand-in for it: the forms Copy
// puts there, when Paste is the classic one, and what a paste from another program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CsWriter.h"
#include "editor/ClipboardCommands.h"
#include "editor/ClipboardForms.h"
#include "editor/HistoryCommands.h"
#include "support/Invariants.h"
#include "support/StateFixture.h"

namespace cse {

namespace {

// The desktop's clipboard as another program sees it: Copy's own form and text, or whatever
// a test puts there.
class FakeDesktop : public SystemClipboard {
  public:
    void put(const CopiedForms& forms) override {
        ++puts;
        own = HeldForm{forms.text, false};
        text = HeldForm{forms.text, false};
        lastElements = forms.elements;
    }
    ClipboardHolding held() const override { return {own, text}; }
    // Another program copies plain text.
    void putText(const std::string& t) {
        own.reset();
        text = HeldForm{t, false};
    }

    std::optional<HeldForm> own, text;
    ElementTable lastElements;
    int puts = 0;
};

// Three 60 by 60 blocks in a row, each linked to the next, as the writer writes them.
const std::string kThreeBlocks = "Row\r\n"
                                 "3 2\r\n"
                                 "(-0.90 0.30) (-0.90 -0.30) (-0.30 -0.30) (-0.30 0.30) \r\n"
                                 "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n"
                                 "(0.30 0.30) (0.30 -0.30) (0.90 -0.30) (0.90 0.30) \r\n"
                                 "1 right 2 left\r\n"
                                 "2 right 3 left\r\n";

// The first two of them.
const std::string kTwoOfTheRow = "Row\r\n"
                                 "2 1\r\n"
                                 "(-0.90 0.30) (-0.90 -0.30) (-0.30 -0.30) (-0.30 0.30) \r\n"
                                 "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n"
                                 "1 right 2 left\r\n";

class DesktopClipboardTest : public StateFixture {
  protected:
    DesktopClipboardTest() {
        program.settings.gridSpacing = 10;
        program.systemClipboard = &desktop;
        state.document.longName = "Row";
    }
    // The three blocks of kThreeBlocks in slots `a`, `b` and `c`, linked in a row.
    void PlaceRow(int a, int b, int c) {
        Place(a, Square(-90, 30, 60));
        Place(b, Square(-30, 30, 60));
        Place(c, Square(30, 30, 60));
        link(a, RightSide, b, LeftSide);
        link(b, RightSide, c, LeftSide);
    }
    std::vector<int> Used(bool selectedOnly = false) const {
        std::vector<int> slots;
        for (const Element& e : state.elements)
            if (e.used && (!selectedOnly || e.selected)) slots.push_back(e.slot);
        return slots;
    }
    // Whether side `a` of slot i and side `b` of slot j hold a link to each other.
    bool Linked(int i, Side a, int j, Side b) const {
        const Connection& own = state.elements[i].connections[a + 1];
        const Connection& other = state.elements[j].connections[b + 1];
        return own.connected && own.otherSlot == j && own.otherSide == b && other.connected &&
               other.otherSlot == i && other.otherSide == a;
    }
    int LinkHalves() const {
        int halves = 0;
        for (const Element& e : state.elements)
            for (const Connection& c : e.connections)
                halves += e.used && c.connected ? 1 : 0;
        return halves;
    }

    FakeDesktop desktop;
};

TEST_F(DesktopClipboardTest, CopyPutsTheSelectionAsACsFileOfItsOwnNumberedFromOne) {
    PlaceRow(3, 5, 7);
    state.elements[3].selected = state.elements[5].selected = true;
    copyToClipboard(state);

    // Slots 3 and 5 become elements 1 and 2; their link stays, the link to 7 is dropped.
    const std::string expected = "Row\r\n"
                                 "2 1\r\n"
                                 "(-0.90 0.30) (-0.90 -0.30) (-0.30 -0.30) (-0.30 0.30) \r\n"
                                 "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n"
                                 "1 right 2 left\r\n";
    EXPECT_EQ(desktop.puts, 1);
    ASSERT_TRUE(desktop.own && desktop.text);
    EXPECT_EQ(desktop.own->bytes, expected);
    EXPECT_EQ(desktop.text->bytes, expected);
    EXPECT_EQ(program.lastCopiedText, expected);
    const Connection& right = desktop.lastElements[1].connections[RightSide + 1];
    EXPECT_TRUE(right.connected);
    EXPECT_EQ(right.otherSlot, 2);
    EXPECT_FALSE(desktop.lastElements[2].connections[RightSide + 1].connected);
    // The private set is as it always was, and nothing in the drawing changed.
    EXPECT_TRUE(program.clipboard[1].used && program.clipboard[2].used);
    EXPECT_FALSE(program.clipboard[3].used);
    EXPECT_EQ(host.drawingChanges, 0);
    EXPECT_FALSE(state.document.modified);
}

TEST_F(DesktopClipboardTest, CopyOfNothingEmptiesTheOwnClipboardAndLeavesTheDesktopAlone) {
    PlaceRow(1, 2, 3);
    state.elements[1].selected = true;
    copyToClipboard(state);
    desktop.putText(kThreeBlocks);
    state.elements[1].selected = false;
    copyToClipboard(state);
    cutToClipboard(state);
    EXPECT_EQ(desktop.puts, 1);
    EXPECT_EQ(desktop.text->bytes, kThreeBlocks);
    EXPECT_FALSE(program.clipboard[1].used);
}

TEST_F(DesktopClipboardTest, CutPutsWhatItTookOutBeforeTheDeletionEndsItsLinks) {
    PlaceRow(1, 2, 3);
    state.elements[2].selected = state.elements[3].selected = true;
    cutToClipboard(state);
    EXPECT_EQ(Used(), std::vector<int>{1});
    ASSERT_TRUE(desktop.text);
    EXPECT_EQ(desktop.text->bytes,
              "Row\r\n2 1\r\n"
              "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n"
              "(0.30 0.30) (0.30 -0.30) (0.90 -0.30) (0.90 0.30) \r\n"
              "1 right 2 left\r\n");
}

// While the desktop holds this program's last copy, Paste is the classic paste: the same
// table, slot for slot, as a program with no desktop clipboard gets, link quirks included.
TEST_F(DesktopClipboardTest, PasteOfTheOwnCopyIsTheClassicPasteExactly) {
    ProgramSession plainProgram;
    plainProgram.settings.gridSpacing = 10;
    DocumentSession plain{plainProgram};
    FakeHost plainHost;
    startUp(plain, plainHost);
    for (DocumentSession* s : {&state, &plain}) {
        placeElement(*s, 2, Square(-90, 30, 60));
        placeElement(*s, 4, Square(-30, 30, 60));
        cse::link(*s, 2, RightSide, 4, LeftSide);
        s->elements[2].selected = s->elements[4].selected = true;
        copyToClipboard(*s);
        // Slot 1 once held a link whose partner names it: the classic paste keeps a half
        // that a partner holds back.
        pasteFromClipboard(*s);
        pasteFromClipboard(*s);
    }
    ASSERT_EQ(desktop.puts, 1);
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& a = state.elements[n];
        const Element& b = plain.elements[n];
        ASSERT_EQ(a.used, b.used) << n;
        EXPECT_EQ(a.selected, b.selected) << n;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(static_cast<const CornerState&>(a.corners[k]),
                      static_cast<const CornerState&>(b.corners[k]))
                << n << " corner " << k;
            EXPECT_EQ(static_cast<const LinkState&>(a.connections[k]),
                      static_cast<const LinkState&>(b.connections[k]))
                << n << " side " << k;
        }
    }
    EXPECT_EQ(undoCaption(state), undoCaption(plain));
    EXPECT_EQ(host.notices, std::vector<std::string>{});
}

// Judged by content: once the desktop holds another text, Paste takes it; the same text as
// the last copy is the classic paste again, even when the own clipboard was emptied since.
TEST_F(DesktopClipboardTest, WhatTheDesktopHoldsDecidesBetweenTheOwnAndTheOutsidePaste) {
    PlaceRow(1, 2, 3);
    state.elements[1].selected = true;
    copyToClipboard(state);
    const std::string mine = desktop.text->bytes;
    state.elements[1].selected = false;
    copyToClipboard(state); // empties the own clipboard only
    pasteFromClipboard(state);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 3}));

    desktop.putText(mine);
    pasteFromClipboard(state);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 3}));

    // The same element under another name is another program's copy.
    desktop.putText("Other" + mine.substr(3));
    pasteFromClipboard(state);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(state.elements[4].corners[1].position(), (Point{-90, 30}));
}

TEST_F(DesktopClipboardTest, AnOutsidePasteKeepsItsLinksRenumberedAndIsOneStep) {
    Place(1, Square(-100, 100, 10)).selected = true;
    Place(2, Square(-80, 100, 10));
    Place(4, Square(-60, 100, 10));
    desktop.putText(kThreeBlocks);
    pasteFromClipboard(state);

    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Selected, the earlier selection kept; the corners are not selected.
    EXPECT_EQ(Used(true), (std::vector<int>{1, 3, 5, 6}));
    EXPECT_FALSE(state.elements[3].corners[1].selected);
    EXPECT_EQ(state.elements[3].corners[1].position(), (Point{-90, 30}));
    EXPECT_EQ(state.elements[6].corners[3].position(), (Point{90, -30}));
    EXPECT_TRUE(Linked(3, RightSide, 5, LeftSide));
    EXPECT_TRUE(Linked(5, RightSide, 6, LeftSide));
    EXPECT_EQ(LinkHalves(), 4);
    EXPECT_EQ(CheckLinks(state), "");
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(host.notices, std::vector<std::string>{});
    EXPECT_EQ(undoCaption(state), "Undo Paste");
    undoStep(state);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 4}));
}

TEST_F(DesktopClipboardTest, OnlyWhatFitsIsPastedAndTheRestIsSaid) {
    for (int n = 1; n <= kMaxElements; ++n)
        if (n != 20) Place(n, Square(-10, 10, 5));
    desktop.putText(kThreeBlocks);
    pasteFromClipboard(state);
    EXPECT_EQ(host.notices,
              std::vector<std::string>{"1 of 3 elements pasted: the drawing has no free slot"});
    EXPECT_TRUE(state.elements[20].used);
    // Its partner did not fit: the link goes.
    EXPECT_EQ(LinkHalves(), 0);

    // A full drawing changes nothing at all.
    const uint64_t edits = state.elements.editCount();
    const int changes = host.drawingChanges;
    state.document.modified = false;
    pasteFromClipboard(state);
    EXPECT_EQ(host.notices.back(), "0 of 3 elements pasted: the drawing has no free slot");
    EXPECT_EQ(state.elements.editCount(), edits);
    EXPECT_EQ(host.drawingChanges, changes);
    EXPECT_FALSE(state.document.modified);
}

// Text that does not read as a cross section without a problem pastes nothing and says so.
TEST_F(DesktopClipboardTest, TextThatIsNoCrossSectionChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        bool tooLarge;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {"prose", "Dear Sir,\nplease find attached", false, kNoCrossSectionMessage},
        {"empty text", "", false, kNoCrossSectionMessage},
        {"a count that is not a number", "Name\r\nx 0\r\n", false, kNoCrossSectionMessage},
        {"a link to an element it lacks",
         "L\r\n1 1\r\n(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.10 0.10) \r\n1 right 9 left\r\n",
         false, kNoCrossSectionMessage},
        {"a link whose sides are apart",
         "L\r\n2 1\r\n(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.10 0.10) \r\n"
         "(0.50 0.10) (0.50 0.00) (0.60 0.00) (0.60 0.10) \r\n1 right 2 left\r\n",
         false, kNoCrossSectionMessage},
        {"one line", "Name\r\n", false, kNoCrossSectionMessage},
        {"over 1 MiB", "", true, kClipboardTooLargeMessage},
        {"a cross section of no elements", "Nothing\r\n0 0\r\n", false, kNothingToPasteMessage},
    };
    Place(1, Square(-10, 10, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.putText(c.text);
        desktop.text->tooLarge = c.tooLarge;
        host.notices.clear();
        const uint64_t edits = state.elements.editCount();
        pasteFromClipboard(state);
        EXPECT_EQ(host.notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(state.elements.editCount(), edits);
        EXPECT_EQ(host.drawingChanges, 0);
        EXPECT_FALSE(state.document.modified);
        EXPECT_EQ(state.history.undoCount(), 0);
    }
}

TEST_F(DesktopClipboardTest, TheReaderIsNotEvenAskedAboutATextOver1MiB) {
    // A cross section padded past the limit with trailing lines the reader would skip.
    std::string text = kThreeBlocks;
    ASSERT_TRUE(readPasteSet(text, state.grid));
    text.append(kLargestClipboardText + 1 - text.size(), '\n');
    EXPECT_FALSE(readPasteSet(text, state.grid));
    text.pop_back();
    EXPECT_TRUE(readPasteSet(text, state.grid));
}

TEST_F(DesktopClipboardTest, TheOwnFormComesBeforeTheTextAndTheTextWhenItCannotBeRead) {
    desktop.own = HeldForm{kThreeBlocks, false};
    desktop.text = HeldForm{"One\r\n1 0\r\n(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.10 0.10) \r\n",
                            false};
    pasteFromClipboard(state);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 3}));

    desktop.own = HeldForm{"damaged", false};
    pasteFromClipboard(state);
    EXPECT_EQ(Used(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(state.elements[4].corners[3].position(), (Point{10, 0}));
}

// Paste At Pointer: the first pasted element's corner 1 goes to the grid point under the
// pointer (the grid's own rule: toward zero); the rest keep their places relative to it.
TEST_F(DesktopClipboardTest, PasteAtPointerMovesThePasteOntoTheGridPointUnderThePointer) {
    struct Case {
        const char* what;
        int spacing;
        Point pointer;
        Point corner1;
    };
    const Case cases[] = {
        {"on a grid point", 10, {-60, 60}, {-60, 60}},
        {"between grid points", 10, {-67, 64}, {-60, 60}},
        {"no grid", 0, {-67, 64}, {-67, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.document.clear();
        program.settings.gridSpacing = c.spacing;
        host.pointer = c.pointer;
        desktop.putText(kTwoOfTheRow);
        pasteAtPointer(state);
        ASSERT_EQ(Used(true), (std::vector<int>{1, 2}));
        EXPECT_EQ(state.elements[1].corners[1].position(), c.corner1);
        EXPECT_EQ(state.elements[2].corners[3].position(),
                  (Point{c.corner1.x + 120, c.corner1.y - 60}));
        EXPECT_TRUE(Linked(1, RightSide, 2, LeftSide));
        EXPECT_EQ(CheckLinks(state), "");
        EXPECT_EQ(undoCaption(state), "Undo Paste");
    }
}

TEST_F(DesktopClipboardTest, PasteAtPointerOfTheOwnCopyKeepsTheLinksBetweenTheCopied) {
    PlaceRow(2, 4, 6);
    state.elements[4].selected = state.elements[6].selected = true;
    copyToClipboard(state);
    host.pointer = Point{-100, -20};
    pasteAtPointer(state);
    EXPECT_EQ(Used(true), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(state.elements[1].corners[1].position(), (Point{-100, -20}));
    EXPECT_EQ(state.elements[3].corners[1].position(), (Point{-40, -20}));
    EXPECT_TRUE(Linked(1, RightSide, 3, LeftSide));
    // The sources keep theirs; nothing links the moved copies to them.
    EXPECT_TRUE(Linked(2, RightSide, 4, LeftSide));
    EXPECT_TRUE(Linked(4, RightSide, 6, LeftSide));
    EXPECT_EQ(LinkHalves(), 6);
    EXPECT_EQ(CheckLinks(state), "");
}

TEST_F(DesktopClipboardTest, PasteAtPointerIsRefusedOffTheSurfaceOrBeyondTheArea) {
    struct Case {
        const char* what;
        std::optional<Point> pointer;
        std::string notice;
    };
    const Case cases[] = {
        {"pointer off the surface", std::nullopt, kPointerOffSurfaceMessage},
        // The row is 180 wide: from x = -70 its right end would be at 110.
        {"past the right edge", Point{-70, 0}, kLeavesAreaMessage},
        {"past the bottom", Point{-100, -50}, kLeavesAreaMessage},
    };
    Place(1, Square(-10, 10, 5));
    desktop.putText(kThreeBlocks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.pointer = c.pointer;
        host.notices.clear();
        const uint64_t edits = state.elements.editCount();
        pasteAtPointer(state);
        EXPECT_EQ(host.notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(state.elements.editCount(), edits);
        EXPECT_FALSE(state.document.modified);
    }
    // At the edge exactly it fits.
    host.pointer = Point{-80, 0};
    pasteAtPointer(state);
    EXPECT_EQ(state.elements[4].corners[3].position(), (Point{100, -60}));
}

} // namespace
} // namespace cse
