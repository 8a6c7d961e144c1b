// The factor dialog's up-down control.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "ui_support/DialogDriver.h"
#include "view/ResetFactor.h"

namespace {

class ResetFactorTest : public ::testing::Test {
  protected:
    // Each test gets a fresh dialog, so position and text start at 1 whatever an earlier test did.
    TResetFactor dialog{nullptr};
    DialogDriver dialogs;
    QString Text() const { return dialog.Edit1->text(); }
};

TEST_F(ResetFactorTest, StartsAtOne) {
    EXPECT_EQ(Text(), "1");
    EXPECT_EQ(dialog.UpDown1->Position(), 1);
    EXPECT_EQ(dialog.windowTitle(), "Factor");
}

TEST_F(ResetFactorTest, StepsWithinOneToTenWithoutWrapping) {
    dialog.UpDown1->Click(-1);
    EXPECT_EQ(Text(), "1");
    for (int k = 2; k <= 10; ++k) {
        dialog.UpDown1->Click(+1);
        EXPECT_EQ(Text(), QString::number(k));
    }
    // The loop has left the control at its upper limit, so this click must leave 10 standing; a
    // wrapping control would show 1.
    dialog.UpDown1->Click(+1);
    EXPECT_EQ(Text(), "10");
    dialog.UpDown1->Click(-1);
    EXPECT_EQ(Text(), "9");
    EXPECT_TRUE(dialogs.seen.empty());
}

TEST_F(ResetFactorTest, StepsFromATypedWholeNumber) {
    dialog.Edit1->setText("5");
    // The step starts from the typed text, 5 + 1 = 6; counting from the starting position 1 would
    // give 2.
    dialog.UpDown1->Click(+1);
    EXPECT_EQ(Text(), "6");
}

TEST_F(ResetFactorTest, TextThatIsNoNumberIsToldBeforeTheStep) {
    dialog.Edit1->setText("abc");
    dialog.UpDown1->Click(+1);
    EXPECT_EQ(dialogs.Texts(), QStringList{"That value is not valid."});
    // After the message the step still goes ahead, from position 1, and its result replaces the
    // unreadable text.
    EXPECT_EQ(Text(), "2");
    EXPECT_EQ(dialog.LastUpDownPos, 1);
}

TEST_F(ResetFactorTest, ChangeRequestMovesHalfAUnitTheWayOfTheLastStep) {
    dialog.Edit1->setText("2.5");
    EXPECT_TRUE(dialog.UpDown1Changing());
    EXPECT_EQ(Text(), "3");
    dialog.UpDown1->SetPosition(1);
    // Position 1 is below the remembered 2, so the last step counts as downward and the text goes
    // from 3 to 3 - 0.5 = 2.5. The call then remembers position 1.
    dialog.LastUpDownPos = 2;
    EXPECT_TRUE(dialog.UpDown1Changing());
    EXPECT_EQ(Text(), "2.5");
    EXPECT_EQ(dialog.LastUpDownPos, 1);
}

} // namespace
