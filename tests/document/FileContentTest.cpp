#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "document/CsWriter.h"
#include "document/FileContent.h"
#include "support/StateFixture.h"

namespace cse {

namespace {

// Whether a drawing is still its file's is asked at every undo and redo from the drawing's
// content instead of its text: a change the text shows must count, and one it does not show
// (what a free slot or an ended link still holds) must not.
struct ContentCase {
    const char* name;
    std::function<void(DocumentSession&, std::string& longName)> change;
    bool textChanges;
};

class FileContentTest : public StateFixture, public ::testing::WithParamInterface<ContentCase> {
  protected:
    void SetUp() override {
        Place(1, Square(-40, 20, 20));
        Place(2, Square(-20, 20, 20));
        Place(4, Square(40, 40, 10));
        link(1, RightSide, 2, LeftSide);
        // A slot that was used once: its corners and its ended link stay behind.
        Place(3, Square(0, 0, 30));
        link(3, TopSide, 4, BottomSide);
        state.elements[3].used = false;
        state.elements[3].connections[4].connected = false;
    }
};

TEST_P(FileContentTest, CountsWhatTheTextShowsAndNothingElse) {
    const ContentCase& c = GetParam();
    std::string longName = "Level";
    const std::string textBefore = crossSectionText(state.elements, longName);
    const FileContent known(state.elements, longName);
    ASSERT_TRUE(known.isContentOf(state.elements, longName));

    c.change(state, longName);

    const bool textChanged = crossSectionText(state.elements, longName) != textBefore;
    ASSERT_EQ(textChanged, c.textChanges) << "the case is not what it says";
    EXPECT_EQ(known.isContentOf(state.elements, longName), !c.textChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileContentTest,
    ::testing::Values(
        ContentCase{"nothing", [](DocumentSession&, std::string&) {}, false},
        ContentCase{"selection",
                    [](DocumentSession& s, std::string&) {
                        s.elements[1].selected = true;
                        s.elements[2].corners[3].selected = true;
                        s.elements[2].corners[3].anchor = true;
                    },
                    false},
        ContentCase{"freeSlotsCorners",
                    [](DocumentSession& s, std::string&) {
                        s.elements[3].corners[1].x = 77;
                        s.elements[3].corners[1].y = -5;
                    },
                    false},
        ContentCase{"endedLinksLeftovers",
                    [](DocumentSession& s, std::string&) {
                        s.elements[3].connections[4].otherSlot = 9;
                        s.elements[3].connections[4].otherSide = LeftSide;
                    },
                    false},
        ContentCase{"cornerByOneUnit",
                    [](DocumentSession& s, std::string&) { s.elements[2].corners[2].x += 1; },
                    true},
        ContentCase{"linkEnded",
                    [](DocumentSession& s, std::string&) {
                        s.elements[1].connections[3].connected = false;
                        s.elements[2].connections[1].connected = false;
                    },
                    true},
        ContentCase{"slotFreed",
                    [](DocumentSession& s, std::string&) { s.elements[4].used = false; }, true},
        ContentCase{"slotTaken",
                    [](DocumentSession& s, std::string&) { s.elements[3].used = true; }, true},
        ContentCase{"longName",
                    [](DocumentSession&, std::string& name) { name = "Level 2"; }, true}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

// The same elements in other slots write the same text; the content counts them as differing,
// which can only ask once too often about saving, never lose a change.
class FileContentSlotsTest : public StateFixture {};

TEST_F(FileContentSlotsTest, TheSameElementsInOtherSlotsCountAsDiffering) {
    Place(1, Square(-40, 20, 20));
    const std::string text = crossSectionText(state.elements, "");
    const FileContent known(state.elements, "");
    state.elements[1].used = false;
    Place(7, Square(-40, 20, 20));
    ASSERT_EQ(crossSectionText(state.elements, ""), text);
    EXPECT_FALSE(known.isContentOf(state.elements, ""));
}

} // namespace

} // namespace cse
