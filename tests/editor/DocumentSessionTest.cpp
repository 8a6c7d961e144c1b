/*
 * Checks that a session starts out in a known state and that resetting a used one brings it back
 * to exactly that state. The reset tests fill a session with marks, reset its program and then the
 * session itself, and compare the result with a pair built new from the same arguments. Both
 * resets are needed because settings, clipboard and the started flag belong to the program, while
 * the drawing, view, gesture and tools belong to the session. Comparing fields is backed up by
 * letting both sessions act afterwards, which shows differences that no compared field holds.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor/ClipboardCommands.h"
#include "editor/CornerStack.h"
#include "editor/DocumentSession.h"
#include "editor/Gestures.h"
#include "editor/NewElements.h"
#include "support/FakeHost.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {
// Slots are counted from 1 in both tables. A slot has its corners before it is ever used: corner 3
// of each drawing slot already lies at (50, -50), so a reset has to restore the corners of empty
// slots as well.
TEST(StartUp, BuildsAnEmptyUnmodifiedDocumentWithTheDefaultSquares) {
    ProgramSession program;
    DocumentSession state{program};
    EXPECT_FALSE(state.program.appStarted);
    EXPECT_FALSE(state.windowReady);
    EXPECT_FALSE(state.document.modified);
    EXPECT_TRUE(state.document.filePath.empty());
    EXPECT_EQ(state.document.elementCount, 0);
    EXPECT_FALSE(state.pressMark.open);
    EXPECT_FALSE(state.history.canUndo());
    EXPECT_EQ(state.view.scaleX, 1.0);
    EXPECT_EQ(state.view.scaleY, 1.0);
    for (int n = 1; n <= kMaxElements; ++n) {
        EXPECT_EQ(state.elements[n].corners[3].position(), (Point{50, -50}));
        EXPECT_EQ(state.program.clipboard[n].corners[1].position(), (Point{0, 0}));
        EXPECT_EQ(state.program.clipboard[n].slot, n);
    }
}

// The values differ from what a plain construction gives, so a constructor that ignored its
// arguments would fail here.
TEST(StartUp, SettingsAndFactorArePassedIn) {
    Settings s;
    s.gridSpacing = 20;
    s.snapToGrid = false;
    ProgramSession program(s);
    DocumentSession state(program, 2.5f);
    EXPECT_EQ(state.program.settings.gridSpacing, 20);
    EXPECT_FALSE(state.program.settings.snapToGrid);
    EXPECT_EQ(state.lastFactor, 2.5f);
}

// The grid looks at the started flag on each call instead of keeping it from construction: the
// same grid object first returns (17, 17) untouched and, once the flag is set, gives (10, 10),
// rounding toward zero. Element 1 is both used and selected, so the only thing holding the copy
// back is that flag.
TEST(StartUp, NothingSnapsOrCopiesBeforeStartUpHasFinished) {
    ProgramSession program;
    DocumentSession state{program};
    EXPECT_EQ(state.grid.resolveToGrid({17, 17}), (Point{17, 17}));
    state.elements[1].used = true;
    state.elements[1].selected = true;
    copyToClipboard(state);
    EXPECT_FALSE(state.program.clipboard[1].used);
    state.program.appStarted = true;
    EXPECT_EQ(state.grid.resolveToGrid({17, 17}), (Point{10, 10}));
}

TEST(StartUp, TheTitleGoesToTheWindowOnceOneIsAttached) {
    ProgramSession program;
    DocumentSession state{program};
    FakeHost host;
    state.attachHost(&host);
    state.document.longName = "Ramp";
    state.document.recount();
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Ramp");
}
} // namespace

// Reset: a state that has been through a whole editing session must afterwards be
// indistinguishable from one built new with the same arguments, field by field, in all
// three tables and in everything around them.
namespace {
// Compares where a drag started and how far it has come as well as the current position, since a
// leftover drag could sit behind a position that looks right.
void ExpectSameCorner(const Corner& a, const Corner& b, const std::string& where) {
    EXPECT_EQ(a.position(), b.position()) << where;
    EXPECT_EQ(a.baseX, b.baseX) << where;
    EXPECT_EQ(a.baseY, b.baseY) << where;
    EXPECT_EQ(a.dragX, b.dragX) << where;
    EXPECT_EQ(a.dragY, b.dragY) << where;
    EXPECT_TRUE(a.realX() == b.realX() && a.realY() == b.realY()) << where;
    EXPECT_EQ(a.slot, b.slot) << where;
    EXPECT_EQ(a.cornerNo, b.cornerNo) << where;
    EXPECT_EQ(a.selected, b.selected) << where;
    EXPECT_EQ(a.anchor, b.anchor) << where;
}

// The partner's slot and side are compared even when neither link is connected, so an ended link
// that still names its old partner counts as a difference.
void ExpectSameLink(const Connection& a, const Connection& b, const std::string& where) {
    EXPECT_EQ(a.slot, b.slot) << where;
    EXPECT_EQ(a.sideNo, b.sideNo) << where;
    EXPECT_EQ(a.otherSlot, b.otherSlot) << where;
    EXPECT_EQ(a.side, b.side) << where;
    EXPECT_EQ(a.otherSide, b.otherSide) << where;
    EXPECT_EQ(a.connected, b.connected) << where;
}

// Each failure carries its place, such as "drawing slot 3 corner 2", because the loops would
// otherwise report the same source line for every slot.
void ExpectSameTable(const ElementTable& a, const ElementTable& b, const char* table) {
    for (int n = 1; n <= kMaxElements; ++n) {
        const std::string where = std::string(table) + " slot " + std::to_string(n);
        EXPECT_EQ(a[n].slot, b[n].slot) << where;
        EXPECT_EQ(a[n].used, b[n].used) << where;
        EXPECT_EQ(a[n].selected, b[n].selected) << where;
        for (int k = 1; k <= 4; ++k) {
            ExpectSameCorner(a[n].corners[k], b[n].corners[k], where + " corner " + std::to_string(k));
            ExpectSameLink(a[n].connections[k], b[n].connections[k], where + " side " + std::to_string(k));
        }
    }
}

// Uses expectations that carry on after a failure, so one run lists all the fields a reset missed.
// A field added to the session or program is only covered once it is compared here and given a
// mark in Dirty.
void ExpectSameState(DocumentSession& a, DocumentSession& b) {
    ExpectSameTable(a.elements, b.elements, "drawing");
    ExpectSameTable(a.program.clipboard, b.program.clipboard, "clipboard");
    EXPECT_EQ(a.program.appStarted, b.program.appStarted);
    EXPECT_EQ(a.program.snapToCorners, b.program.snapToCorners);
    EXPECT_EQ(a.program.keepLinksWhileDragging, b.program.keepLinksWhileDragging);
    EXPECT_EQ(a.selectionTool.stackStep().index, b.selectionTool.stackStep().index);
    EXPECT_EQ(a.windowReady, b.windowReady);
    EXPECT_EQ(a.lastFactor, b.lastFactor);
    EXPECT_EQ(a.program.settings.gridSpacing, b.program.settings.gridSpacing);
    EXPECT_EQ(a.program.settings.snapToGrid, b.program.settings.snapToGrid);
    EXPECT_EQ(a.program.settings.gridVisible, b.program.settings.gridVisible);
    EXPECT_EQ(a.program.settings.windowWidth, b.program.settings.windowWidth);
    EXPECT_EQ(a.defaultCorners, b.defaultCorners);
    EXPECT_EQ(a.document.longName, b.document.longName);
    EXPECT_EQ(a.document.filePath, b.document.filePath);
    EXPECT_EQ(a.document.elementCount, b.document.elementCount);
    EXPECT_EQ(a.document.sideLinks, b.document.sideLinks);
    EXPECT_EQ(a.document.modified, b.document.modified);
    EXPECT_EQ(a.pressMark.open, b.pressMark.open);
    EXPECT_EQ(a.pressMark.loadCount, b.pressMark.loadCount);
    EXPECT_EQ(a.view.scaleX, b.view.scaleX);
    EXPECT_EQ(a.view.scaleY, b.view.scaleY);
    EXPECT_EQ(a.gesture.phase, b.gesture.phase);
    // Holder and tool point into their own session, so the addresses differ even between equal
    // states. What can be compared is whether there is a holder and, further down, whether the
    // current tool is the session's own selection tool.
    EXPECT_EQ(a.gesture.holder == nullptr, b.gesture.holder == nullptr);
    EXPECT_EQ(a.selectionTool.step(), b.selectionTool.step());
    EXPECT_EQ(a.selectionTool.hit(), b.selectionTool.hit());
    EXPECT_EQ(a.gesture.downPoint, b.gesture.downPoint);
    EXPECT_EQ(a.gesture.bandPoint, b.gesture.bandPoint);
    EXPECT_EQ(a.selectionTool.hitSlot(), b.selectionTool.hitSlot());
    EXPECT_EQ(a.selectionTool.hitCorner(), b.selectionTool.hitCorner());
    EXPECT_EQ(a.gesture.atPress, b.gesture.atPress);
    EXPECT_EQ(a.selectionTool.hitWasSelected(), b.selectionTool.hitWasSelected());
    EXPECT_EQ(a.drawTool.banding(), b.drawTool.banding());
    EXPECT_EQ(a.tool == &a.selectionTool, b.tool == &b.selectionTool);
}

// Leaves a mark on every part of the state: two linked elements, one selected with an
// anchor and dragged, copied to the clipboard, a snapshot taken, the document named and
// modified, a gesture half done, the view scaled, the settings and factor changed, a window
// attached and the defaults moved.
void Dirty(DocumentSession& state, FakeHost& host) {
    // Has to come before the copy below, which does nothing until the program has started.
    state.program.appStarted = true;
    state.windowReady = true;
    state.attachHost(&host);
    state.program.settings.gridSpacing = 25;
    state.program.settings.snapToGrid = false;
    state.program.snapToCorners = true;
    state.program.keepLinksWhileDragging = true;
    state.lastFactor = 3.0f;
    state.defaultCorners[0] = {7, 7};
    updateScales(state.view, 640, 480);
    // Two 60 by 60 blocks that share the edge x = 0, so the right side of the first meets the left
    // side of the second and the link line is valid.
    std::istringstream in("Two blocks\r\n2 1\r\n"
                          "(-0.60 0.30) (-0.60 -0.30) (0.00 -0.30) (0.00 0.30) \r\n"
                          "(0.00 0.30) (0.00 -0.30) (0.60 -0.30) (0.60 0.30) \r\n"
                          "1 right 2 left\r\n");
    state.document.loadFrom(in, "ramp.cs");
    for (auto& e : state.elements) {
        // Must follow the load, which decides the slots in use; empty slots are explicitly
        // deselected.
        e.selected = e.used;
        for (auto& c : e.corners) c.selected = e.used;
    }
    state.elements[1].corners[2].anchor = true;
    state.elements[2].corners[1].moveBy({3, -4}, kFreeMove);
    copyToClipboard(state);
    stepThroughStack(state, state.elements[1].corners[1].position());
    openPressMark(state);
    // Written straight into the table, without the linking functions, so element 1 is not told of
    // it.
    state.elements[2].connections[1].connected = true;
    state.elements[2].connections[1].otherSlot = 1;
    // The press comes before the change of tool, and no release follows, so the gesture is still
    // under way when the reset arrives.
    surfaceMousePress(state, {12, 34}, {.ctrl = true, .shift = true, .suspendSnapping = false});
    setDrawTool(state, true);
    state.document.modified = true;
}

TEST(Reset, LeavesNoTraceOfAnEditedStateAndMatchesANewOne) {
    struct Case {
        const char* name;
        Settings settings;
        float factor;
    };
    // Spacing 40 and factor 2.5 differ from the 25 and 3.0 that Dirty sets, so a reset that kept
    // the old values cannot pass by coincidence.
    Settings other;
    other.gridSpacing = 40;
    other.snapToGrid = false;
    other.gridVisible = false;
    other.windowWidth = 800;
    const Case cases[] = {{"defaults", Settings{}, 1.0f}, {"other settings", other, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        ProgramSession usedProgram;
        DocumentSession used{usedProgram};
        Dirty(used, host);
        ASSERT_TRUE(used.elements[1].used); // the session really left marks
        ASSERT_TRUE(used.program.clipboard[1].used);
        ASSERT_TRUE(used.pressMark.open);
        // The file names one link, but each of the two elements holds a half of it, which makes 2.
        ASSERT_EQ(used.document.sideLinks, 2);
        ASSERT_NE(used.gesture.phase, GesturePhase::Idle);
        // The arguments are the ones the new pair is built with below; the session's reset takes
        // only the factor, so the settings have to go through the program's.
        used.program.reset(c.settings);
        used.reset(c.factor);
        ProgramSession freshProgram(c.settings);
        DocumentSession fresh(freshProgram, c.factor);
        // The counts are taken after the reset, so only later calls are judged. The session must
        // still have a host to call once the window is gone.
        ExpectSameState(used, fresh);
        // The window is detached: nothing reaches the old one any more.
        const int changes = host.drawingChanges;
        const auto titles = host.titles.size();
        used.host().drawingChanged();
        used.document.recount();
        EXPECT_EQ(host.drawingChanges, changes);
        EXPECT_EQ(host.titles.size(), titles);
    }
}

// A reset builds the drawing's slots once, not twice: whatever the old slots hold when the
// document is cleared must make no difference. Every slot here is in use, selected, moved
// off its square, mid-drag, and marked as linked on every side, to partners in and out of
// the table, with sides that do not meet; the clipboard holds the same.
TEST(Reset, LeavesNoTraceOfAFullTableWithStaleLinksInEverySlot) {
    // Slots 0, kMaxElements + 1 and -3 lie outside the table, so clearing must not follow a
    // partner's number without checking it.
    const int partners[] = {0, 1, 7, kMaxElements, kMaxElements + 1, -3};
    ProgramSession usedProgram;
    DocumentSession used{usedProgram};
    used.program.appStarted = true;
    for (ElementTable* table : {&used.elements, &used.program.clipboard}) {
        for (int n = 1; n <= kMaxElements; ++n) {
            Element& e = (*table)[n];
            e.used = true;
            e.selected = true;
            for (int k = 1; k <= 4; ++k) {
                e.corners[k].setPosition({n * 3 + k, -n - k});
                e.corners[k].moveBy({k, k}, kFreeMove);
                e.corners[k].selected = true;
                e.corners[k].anchor = k == 2;
                Connection& c = e.connections[k];
                c.connected = true;
                // Neighbouring sides get different partners: slot 1 side 1 takes index 2, which is
                // slot 7, and slot 1 side 4 takes index 5, which is -3.
                c.otherSlot = partners[(n + k) % std::size(partners)];
                c.otherSide = Side((n + k) % 4);
            }
        }
    }
    used.document.longName = "full";
    used.document.recount();
    ASSERT_EQ(used.document.elementCount, kMaxElements);
    used.program.reset();
    used.reset();
    ProgramSession freshProgram;
    DocumentSession fresh{freshProgram};
    ExpectSameState(used, fresh);
    // Both go on to draw the same first new element.
    used.program.appStarted = fresh.program.appStarted = true;
    // Inserting uses state the comparison may not reach, so both sessions draw once and are
    // compared again.
    insertNewElement(used);
    insertNewElement(fresh);
    ExpectSameState(used, fresh);
}

// What a reset state does next is what a new state does: the same input reads and writes
// back as the same bytes.
TEST(Reset, AResetStateReadsAndWritesLikeANewOne) {
    // Sets the started flag itself, because a reset or newly built program has it off.
    auto readWrite = [](DocumentSession& state, const std::string& bytes) {
        state.program.appStarted = true;
        std::istringstream in(bytes);
        state.document.loadFrom(in, "x.cs");
        std::ostringstream out;
        state.document.writeTo(out);
        return out.str();
    };
    const std::string input = "Step\r\n1 0\r\n(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n";
    FakeHost host;
    ProgramSession usedProgram;
    DocumentSession used{usedProgram};
    Dirty(used, host);
    used.program.reset();
    used.reset();
    ProgramSession freshProgram;
    DocumentSession fresh{freshProgram};
    const std::string written = readWrite(fresh, input);
    // Without this, two sessions that both failed to read the input could write equal output and
    // pass.
    ASSERT_NE(written.find("Step"), std::string::npos);
    EXPECT_EQ(readWrite(used, input), written);
    // And an edit after the reset starts from the same default square as in a new state.
    insertNewElement(used);
    // The file filled slot 1, so the new element lands in slot 2 of both. Dirty moved a default
    // corner to (7, 7), which would show here if the reset had kept it.
    insertNewElement(fresh);
    EXPECT_EQ(used.elements[2].corners[1].position(), fresh.elements[2].corners[1].position());
}
} // namespace

} // namespace cse
