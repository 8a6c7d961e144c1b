// The factor dialog's up-down control.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "ui_support/DialogDriver.h"
#include "app/ZoomFactorDialog.h"

namespace cse {

namespace {

// Drives the up-down control by clicks or by a direct change request and reads the outcome back
// from the edit field. GoogleTest builds a new fixture for each test, so no typed text or position
// carries over.
class ResetFactorTest : public ::testing::Test {
  protected:
    ZoomFactorDialog dialog{nullptr};
    DialogDriver dialogs;
    QString Text() const { return dialog.factorEdit->text(); }
};

TEST_F(ResetFactorTest, StartsAtOne) {
    EXPECT_EQ(Text(), "1");
    EXPECT_EQ(dialog.factorUpDown->position(), 1);
    EXPECT_EQ(dialog.windowTitle(), "Factor");
}

TEST_F(ResetFactorTest, StepsWithinOneToTenWithoutWrapping) {
    dialog.factorUpDown->click(-1);
    EXPECT_EQ(Text(), "1");
    for (int k = 2; k <= 10; ++k) {
        dialog.factorUpDown->click(+1);
        EXPECT_EQ(Text(), QString::number(k));
    }
    // Nine clicks have led from 1 to 10; a tenth must stay there, not wrap to 1.
    dialog.factorUpDown->click(+1);
    EXPECT_EQ(Text(), "10");
    dialog.factorUpDown->click(-1);
    EXPECT_EQ(Text(), "9");
    EXPECT_TRUE(dialogs.seen.empty());
}

TEST_F(ResetFactorTest, StepsFromATypedWholeNumber) {
    dialog.factorEdit->setText("5");
    dialog.factorUpDown->click(+1);
    // The control stood at 1, so 6 rather than 2 shows that the typed 5 was taken up first.
    EXPECT_EQ(Text(), "6");
}

TEST_F(ResetFactorTest, TextThatIsNoNumberIsToldBeforeTheStep) {
    dialog.factorEdit->setText("abc");
    dialog.factorUpDown->click(+1);
    EXPECT_EQ(dialogs.Texts(), QStringList{"That value is not valid."});
    // The step goes on from 1, not from the rejected text.
    EXPECT_EQ(Text(), "2");
    EXPECT_EQ(dialog.lastUpDownPosition, 1);
}

TEST_F(ResetFactorTest, ChangeRequestMovesHalfAUnitTheWayOfTheLastStep) {
    dialog.factorEdit->setText("2.5");
    EXPECT_TRUE(dialog.factorStepRequested());
    EXPECT_EQ(Text(), "3");
    dialog.factorUpDown->setPosition(1);
    // A remembered position above the current one makes the next request a downward step: 3 - 0.5
    // = 2.5.
    dialog.lastUpDownPosition = 2;
    EXPECT_TRUE(dialog.factorStepRequested());
    EXPECT_EQ(Text(), "2.5");
    EXPECT_EQ(dialog.lastUpDownPosition, 1);
}

} // namespace

} // namespace cse
