#include <gtest/gtest.h>

#include "editor/GestureScript.h"
#include "editor/Measurements.h"

namespace cse {

// The status bar's second field: the selection at rest, the displacement and the sides
// during a drag.
namespace {

class MeasurementsTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, {{{13, 37}, {8, -18}, {57, -23}, {61, 33}}});
        Place(12, Square(-70, -40, 30));
    }
    std::string Text() const { return measurementText(state); }
};

TEST_F(MeasurementsTest, AtRestItNamesTheSelection) {
    const struct {
        const char* selection;
        const char* text;
    } rows[] = {
        {"", ""},
        {"E12", "element 12"},
        {"E1 E2 E12", "3 elements"},
        {"C2.3*", "at 57, -23"},
        {"C1.1 C2.3*", "2 corners"},
        {"E1 C2.3*", "element 1, 1 corner"},
        {"E1 E2 C1.1 C2.3*", "2 elements, 2 corners"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.selection);
        clearSelection();
        select(r.selection);
        EXPECT_EQ(Text(), r.text);
    }
}

// A free slot's corners count for nothing, whatever their marks.
TEST_F(MeasurementsTest, FreeSlotsAreNotPartOfTheSelection) {
    state.elements[30].corners[1].selected = true;
    EXPECT_EQ(Text(), "");
}

TEST_F(MeasurementsTest, ACornerDragShowsItsDisplacementAndItsTwoSides) {
    state.program.settings.snapToGrid = false;
    Run({downButton(-20, 0), Move(-10, 0)});
    // Corner 1.3 at (-10, 0): the side to corner 4 (-20, 40), the side from corner 2 (-60, 0).
    EXPECT_EQ(Text(), "\u0394 10, 0 | 41.2, 50.0");
    Run({Move(-5, -8)});
    EXPECT_EQ(Text(), "\u0394 15, -8 | 50.3, 55.6");
    Run({upButton(-5, -8)});
    EXPECT_EQ(Text(), "at -5, -8");
}

TEST_F(MeasurementsTest, DragsOfMoreThanOneCornerShowTheDisplacementOnly) {
    select("C1.1* C2.1");
    Run({downButton(-60, 40), Move(-40, 30)});
    EXPECT_EQ(Text(), "\u0394 20, -10");
    Run({upButton(-40, 30)});
    EXPECT_EQ(Text(), "2 corners");
    // An element drag: corner 1 of the pressed element is the reference.
    Run({downButton(-55, -55), Move(-35, -55), Move(-25, -75)});
    EXPECT_EQ(Text(), "\u0394 30, -20");
    Run({upButton(-25, -75)});
    EXPECT_EQ(Text(), "element 12");
}
} // namespace

} // namespace cse
