#include <gtest/gtest.h>

#include <string>

#include "document/TempDir.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/DocumentSession.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "support/FakeHost.h"

namespace cse {

// Two drawings open in one running editor: each document session keeps its own table,
// document, history and window; the program session's settings and clipboard are one.
namespace {

class TwoSessionsTest : public ::testing::Test {
  protected:
    TwoSessionsTest() {
        program.appStarted = true;
        first.attachHost(&firstHost);
        second.attachHost(&secondHost);
    }
    static void Select(DocumentSession& session, int slot) {
        session.elements[slot].selected = true;
    }
    // What a file holds, as a third drawing on the same program opens it.
    DocumentSession& Opened(const std::string& file) {
        EXPECT_TRUE(reader.document.load(file)) << file;
        return reader;
    }

    ProgramSession program;
    DocumentSession first{program};
    DocumentSession second{program};
    DocumentSession reader{program};
    FakeHost firstHost, secondHost;
    TempDir dir;
};

TEST_F(TwoSessionsTest, EachDrawingIsEditedUndoneAndSavedOnItsOwn) {
    insertNewElement(first);
    insertNewElement(first);
    insertNewElement(second);
    Select(second, 1);
    rotateClockwise90(second);
    ASSERT_EQ(first.document.elementCount, 2);
    ASSERT_EQ(second.document.elementCount, 1);
    EXPECT_TRUE(first.document.modified);
    EXPECT_TRUE(second.document.modified);

    // Undo in the first takes back its second insertion and touches nothing of the other.
    const Point turned = second.elements[1].corners[1].position();
    const int secondChanges = secondHost.drawingChanges;
    undoStep(first);
    EXPECT_EQ(first.document.elementCount, 1);
    EXPECT_FALSE(first.elements[2].used);
    EXPECT_EQ(second.document.elementCount, 1);
    EXPECT_EQ(second.elements[1].corners[1].position(), turned);
    EXPECT_EQ(undoCaption(second), "Undo Rotate");
    EXPECT_EQ(secondHost.drawingChanges, secondChanges);

    // Each saves to its own file; saving one leaves the other modified.
    const std::string firstFile = dir / "first.cs";
    const std::string secondFile = dir / "second.cs";
    ASSERT_TRUE(first.document.saveAs(firstFile));
    EXPECT_FALSE(first.document.modified);
    EXPECT_TRUE(second.document.modified);
    ASSERT_TRUE(second.document.saveAs(secondFile));
    EXPECT_EQ(Opened(firstFile).document.elementCount, 1);
    EXPECT_EQ(Opened(secondFile).document.elementCount, 1);
    EXPECT_EQ(Opened(secondFile).elements[1].corners[1].position(), turned);
    EXPECT_NE(Opened(firstFile).elements[1].corners[1].position(), turned);

    // The second's own history still holds its step: undoing it goes back to its square.
    undoStep(second);
    EXPECT_NE(second.elements[1].corners[1].position(), turned);
    EXPECT_EQ(first.document.elementCount, 1);
    EXPECT_FALSE(first.document.modified);
}

TEST_F(TwoSessionsTest, ASharedSwitchChangedOnceActsInBothGrids) {
    struct Case {
        const char* what;
        int32_t spacing;
        bool snap;
        Point expected; // where {37, -23} lands
    };
    const Case cases[] = {
        {"spacing 10", 10, true, {30, -20}},
        {"spacing 25", 25, true, {25, 0}},
        {"Snap To Grid off", 25, false, {37, -23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.settings.gridSpacing = c.spacing;
        program.settings.snapToGrid = c.snap;
        for (DocumentSession* session : {&first, &second}) {
            EXPECT_EQ(session->grid.resolveToGrid({37, -23}), c.expected);
            // A corner dragged in either drawing lands by the same rule.
            Corner& corner = session->elements[1].corners[1];
            corner.setPosition({0, 0});
            corner.moveBy({37, -23}, MoveRules{.grid = &session->grid});
            EXPECT_EQ(corner.position(), c.expected);
        }
    }
}

TEST_F(TwoSessionsTest, WhatOneDrawingCopiesTheOtherPastes) {
    insertNewElement(first);
    Select(first, 1);
    copyToClipboard(first);
    pasteFromClipboard(second);
    EXPECT_EQ(second.document.elementCount, 1);
    EXPECT_EQ(second.elements[1].corners[1].position(), first.elements[1].corners[1].position());
    // The paste is the second's step alone.
    EXPECT_EQ(undoCaption(second), "Undo Paste");
    EXPECT_EQ(undoCaption(first), "Undo Insert Element");
}

} // namespace

} // namespace cse
