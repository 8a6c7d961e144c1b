#include <filesystem>

#include "recovery/Autosave.h"
#include "recovery/RecoveryFixture.h"

namespace cse {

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
    std::string SetFile() const { return store.folder() + "/" + store.id() + ".recovery"; }
    std::string Written() const {
        auto set = parseRecoverySet(TempDir::get(SetFile()));
        return set ? set->text : "(no set)";
    }
    bool Exists() const { return std::filesystem::exists(SetFile()); }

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

// A recovery folder that cannot be used at start-up: autosave says why, tries again every
// few seconds without holding up editing, and starts by itself once the folder can be used.
TEST(AutosaveRetry, AFolderThatCannotBeUsedIsTriedAgainUntilItCan) {
    TempDir home;
    TempDir::put(home / "state", "a file, not a folder");
    RecoveryStore store((home / "state") + "/cross-section-editor");
    Autosave autosave(store);
    int textsMade = 0;
    auto tick = [&](int at) {
        return autosave.tick(Autosave::Time{} + seconds(at), true, false,
                             [&] { ++textsMade; return std::string("kept"); },
                             [] { return RecoveryInfo{}; });
    };
    EXPECT_FALSE(autosave.open(Autosave::Time{}));
    ASSERT_TRUE(autosave.problem());
    EXPECT_NE(autosave.problem()->find("recovery folder " + store.folder() + " could not be used ("),
              std::string::npos)
        << *autosave.problem();
    EXPECT_EQ(tick(1), O::Failed);
    EXPECT_EQ(tick(4), O::Failed);
    EXPECT_EQ(textsMade, 0) << "nothing to write into";

    std::filesystem::remove(home / "state"); // the user mends it
    EXPECT_EQ(tick(4), O::Failed) << "not tried again before five seconds";
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(tick(5), O::Waiting) << "tried again, and the change is written after its delay";
    EXPECT_TRUE(store.isOpen());
    EXPECT_FALSE(autosave.problem());
    EXPECT_EQ(tick(9), O::Written);
}

// With no home folder at all there is no recovery folder: autosave is off and says why.
TEST(AutosaveRetry, NoFolderAtAllIsAProblemThatLasts) {
    RecoveryStore store{""};
    Autosave autosave(store);
    for (int at : {0, 5, 10, 60})
        EXPECT_EQ(autosave.tick(Autosave::Time{} + seconds(at), true, false,
                                [] { return std::string("x"); }, [] { return RecoveryInfo{}; }),
                  O::Failed);
    ASSERT_TRUE(autosave.problem());
    EXPECT_EQ(*autosave.problem(), "the recovery folder could not be used (no home folder was found)");
}

// One failed write does not end autosave: it is tried again every few seconds, the problem
// is told meanwhile, and the first write that succeeds clears it.
TEST_F(AutosaveTest, AFailedWriteIsTriedAgainEveryFewSecondsUntilOneSucceeds) {
    Tick(0, "a");
    std::filesystem::remove_all(store.folder());
    EXPECT_EQ(Tick(4, "a"), O::Failed);
    ASSERT_TRUE(autosave.problem());
    EXPECT_EQ(autosave.problem()->rfind("the recovery file could not be written (", 0), 0u)
        << *autosave.problem();

    std::filesystem::create_directories(store.folder()); // room again
    EXPECT_EQ(Tick(5, "ab"), O::Failed) << "a retry waits five seconds";
    EXPECT_EQ(Tick(8, "ab"), O::Failed);
    EXPECT_FALSE(Exists());
    EXPECT_TRUE(autosave.problem()) << "the problem lasts until a write succeeds";
    EXPECT_EQ(Tick(9, "abc"), O::Written);
    EXPECT_EQ(Written(), "abc");
    EXPECT_FALSE(autosave.problem());

    // And it goes on as before.
    EXPECT_EQ(Tick(10, "abcd"), O::Waiting);
    EXPECT_EQ(Tick(14, "abcd"), O::Written);
}

TEST_F(AutosaveTest, AFailedWriteIsNotRetriedWhileAButtonIsHeld) {
    Tick(0, "a");
    std::filesystem::remove_all(store.folder());
    EXPECT_EQ(Tick(4, "a"), O::Failed);
    std::filesystem::create_directories(store.folder());
    EXPECT_EQ(Tick(20, "drag", true, true), O::Failed);
    EXPECT_FALSE(Exists());
    EXPECT_EQ(Tick(21, "drag"), O::Written);
}

// A lost editor's set taken over by this editor goes once this editor's own set is written,
// even when that takes retries, and not before.
TEST_F(AutosaveTest, ATakenOverSetGoesOnlyOnceThisEditorsOwnIsWritten) {
    {
        RecoveryStore lost(store.folder());
        ASSERT_FALSE(lost.open());
        ASSERT_FALSE(lost.write("lost drawing", {"/x.cs", 1, std::nullopt}));
    }
    auto left = store.claimNewestLeft();
    ASSERT_TRUE(left);
    const std::string lostSet = store.folder() + "/" + left->id + ".recovery";
    autosave.takeOver(*left);
    // A folder where the temporary file should go: this editor's set cannot be written.
    const std::string blocker = SetFile() + ".tmp";
    std::filesystem::create_directory(blocker);
    EXPECT_EQ(autosave.writeNow(Autosave::Time{}, "lost drawing", {}), O::Failed);
    EXPECT_TRUE(std::filesystem::exists(lostSet)) << "the only copy stays while this one fails";
    std::filesystem::remove(blocker);
    EXPECT_EQ(autosave.writeNow(Autosave::Time{} + seconds(5), "lost drawing", {}), O::Written);
    EXPECT_FALSE(std::filesystem::exists(lostSet));
    EXPECT_EQ(Written(), "lost drawing");
}

TEST_F(AutosaveTest, ATakenOverSetGoesWhenTheDrawingIsSavedOrReplaced) {
    {
        RecoveryStore lost(store.folder());
        ASSERT_FALSE(lost.open());
        ASSERT_FALSE(lost.write("lost drawing", {"/x.cs", 1, std::nullopt}));
    }
    auto left = store.claimNewestLeft();
    ASSERT_TRUE(left);
    autosave.takeOver(*left);
    autosave.forget();
    RecoveryStore next(store.folder());
    ASSERT_FALSE(next.open());
    EXPECT_FALSE(next.claimNewestLeft());
}
} // namespace

} // namespace cse
