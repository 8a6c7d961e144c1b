#include <filesystem>

#include "recovery/Autosave.h"
#include "recovery/RecoveryFixture.h"

namespace {
using std::chrono::seconds;

class AutosaveTest : public XdgFixture {
  protected:
    AutosaveTest() { EXPECT_FALSE(store.open()); }

    // One tick `at` seconds into the run with the drawing as `text`.
    Autosave::Outcome Tick(int at, const std::string& text, bool modified = true,
                           bool buttonDown = false) {
        return autosave.tick(Autosave::Time{} + seconds(at), modified, buttonDown,
                             [&] { ++textsMade; return text; },
                             [&] { return RecoveryInfo{"/x.cs", at, std::nullopt}; });
    }
    std::string Written() const { return TempDir::get(store.folder() + "/" + store.id() + ".cs"); }
    bool Exists() const { return std::filesystem::exists(store.folder() + "/" + store.id() + ".cs"); }

    RecoveryStore store{recoveryFolder()};
    Autosave autosave{store};
    int textsMade = 0;
};

using O = Autosave::Outcome;

TEST_F(AutosaveTest, WritesWithinFiveSecondsOfTheFirstChangeAndNotBefore) {
    EXPECT_EQ(Tick(0, "a"), O::Waiting);
    EXPECT_EQ(Tick(1, "ab"), O::Waiting) << "later changes do not put it off";
    EXPECT_EQ(Tick(3, "abc"), O::Waiting);
    EXPECT_FALSE(Exists());
    EXPECT_EQ(Tick(4, "abc"), O::Written);
    EXPECT_EQ(Written(), "abc");
    EXPECT_EQ(Tick(5, "abc"), O::Idle) << "the same text is not written twice";
    EXPECT_EQ(Tick(9, "abc"), O::Idle);
}

TEST_F(AutosaveTest, AnUnmodifiedDrawingOrTheSameTextWritesNothing) {
    EXPECT_EQ(Tick(0, "a", false), O::Idle);
    EXPECT_EQ(Tick(10, "a", false), O::Idle);
    EXPECT_EQ(textsMade, 0) << "an unmodified drawing is not even written out";
    Tick(20, "a");
    EXPECT_EQ(Tick(24, "a"), O::Written);
    // A click that only selects leaves the text as it was: nothing to write.
    EXPECT_EQ(Tick(25, "a"), O::Idle);
    EXPECT_EQ(Tick(40, "a"), O::Idle);
}

TEST_F(AutosaveTest, WaitsWhileAButtonIsHeld) {
    Tick(0, "drag");
    EXPECT_EQ(Tick(4, "drag", true, true), O::Waiting);
    EXPECT_EQ(Tick(30, "drag", true, true), O::Waiting);
    EXPECT_FALSE(Exists());
    EXPECT_EQ(Tick(31, "drag"), O::Written);
}

TEST_F(AutosaveTest, ForgetRemovesTheFileAndStartsAfresh) {
    Tick(0, "a");
    ASSERT_EQ(Tick(4, "a"), O::Written);
    autosave.forget();
    EXPECT_FALSE(Exists());
    // The same text after New or Open is a change again.
    EXPECT_EQ(Tick(5, "a"), O::Waiting);
    EXPECT_EQ(Tick(9, "a"), O::Written);
}

TEST(AutosaveOff, AFailedWriteTurnsItOffOnceAndEditingGoesOn) {
    TempDir home;
    TempDir::put(home / "state", "a file, not a folder");
    RecoveryStore store((home / "state") + "/cross-section-editor");
    EXPECT_TRUE(store.open());
    Autosave autosave(store);
    EXPECT_TRUE(autosave.isOff());
    auto tick = [&](int at) {
        return autosave.tick(Autosave::Time{} + seconds(at), true, false,
                             [] { return std::string("x"); }, [] { return RecoveryInfo{}; });
    };
    EXPECT_EQ(tick(0), O::Idle);
    EXPECT_EQ(tick(10), O::Idle);
}

TEST_F(AutosaveTest, AWriteThatFailsLaterTurnsItOffAndSaysSoOnce) {
    Tick(0, "a");
    std::filesystem::remove_all(store.folder());
    EXPECT_EQ(Tick(4, "a"), O::TurnedOff);
    EXPECT_TRUE(autosave.isOff());
    EXPECT_FALSE(autosave.offReason().empty());
    EXPECT_EQ(Tick(9, "b"), O::Idle);
}
} // namespace
