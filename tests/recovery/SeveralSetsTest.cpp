// The sets of several windows of one editor, or of several editors, offered at one start:
// each window keeps a set under an id and a lock of its own, so a start claims them all and
// hands each to the window that recovers it.
#include <filesystem>
#include <string>
#include <vector>

#include "recovery/RecoveryFixture.h"
#include "recovery/RecoveryStore.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
class SeveralSetsTest : public XdgFixture {
  protected:
    std::string folder = recoveryFolder();
    // A set left as a lost window leaves it: written, its lock given up by a kill.
    void Lose(const std::string& text, int64_t at) {
        RecoveryStore lost(folder);
        ASSERT_FALSE(lost.open());
        ASSERT_FALSE(lost.write(text, {"/data/" + text + ".cs", at, std::nullopt}));
    }
    std::vector<std::string> Texts(const RecoveryStore& store, const std::vector<LeftRecovery>& all) {
        std::vector<std::string> texts;
        for (const LeftRecovery& left : all) texts.push_back(store.readLeft(left).value_or("(none)"));
        return texts;
    }
};

// Every set is claimed, newest first, sets of an older editor among them; one whose editor
// still runs is not, and no other start can claim what this one holds.
TEST_F(SeveralSetsTest, EverySetOfALostWindowIsClaimedNewestFirst) {
    Lose("second", 200);
    Lose("third", 100);
    Lose("first", 300);
    fs::create_directories(folder);
    TempDir::put(folder + "/editor-older.lock", "");
    TempDir::put(folder + "/editor-older.cs", "older");
    TempDir::put(folder + "/editor-older.info", formatRecoveryInfo({"/old.cs", 150, std::nullopt}));
    RecoveryStore running(folder);
    ASSERT_FALSE(running.open());
    ASSERT_FALSE(running.write("running", {"", 999, std::nullopt}));

    RecoveryStore start(folder);
    ASSERT_FALSE(start.open());
    const std::vector<LeftRecovery> all = start.claimAllLeft();
    EXPECT_EQ(Texts(start, all), (std::vector<std::string>{"first", "second", "older", "third"}));

    RecoveryStore other(folder);
    ASSERT_FALSE(other.open());
    EXPECT_TRUE(other.claimAllLeft().empty()) << "claimed by the first start";
    EXPECT_FALSE(other.claimNewestLeft());
}

// A handed-over claim is the other store's: it reads and removes the set, the store that
// claimed it can do neither, and a claim cannot be handed twice.
TEST_F(SeveralSetsTest, AClaimHandedToAWindowsStoreIsThatStoresOwn) {
    Lose("first", 300);
    Lose("second", 200);
    RecoveryStore start(folder);
    ASSERT_FALSE(start.open());
    const std::vector<LeftRecovery> all = start.claimAllLeft();
    ASSERT_EQ(all.size(), 2u);

    RecoveryStore window(folder);
    ASSERT_FALSE(window.open());
    ASSERT_TRUE(start.handOver(all[1], window));
    EXPECT_FALSE(start.handOver(all[1], window)) << "handed over already";
    EXPECT_FALSE(start.readLeft(all[1]));
    EXPECT_EQ(window.readLeft(all[1]), "second");
    start.removeLeft(all[1]);
    EXPECT_TRUE(fs::exists(folder + "/" + all[1].id + ".recovery")) << "not the start's to remove";

    // Still locked while the window holds it: no other start takes it.
    {
        RecoveryStore other(folder);
        ASSERT_FALSE(other.open());
        EXPECT_TRUE(other.claimAllLeft().empty());
    }
    window.removeLeft(all[1]);
    EXPECT_FALSE(fs::exists(folder + "/" + all[1].id + ".recovery"));
    EXPECT_FALSE(fs::exists(folder + "/" + all[1].id + ".lock"));
    EXPECT_EQ(start.readLeft(all[0]), "first") << "the other claim stays with the start";
}

// A claim given up by its window (closed without recovering) is offered to the next start.
TEST_F(SeveralSetsTest, AClaimLetGoWithItsStoreIsOfferedAgain) {
    Lose("kept", 300);
    {
        RecoveryStore start(folder);
        ASSERT_FALSE(start.open());
        const auto all = start.claimAllLeft();
        ASSERT_EQ(all.size(), 1u);
        RecoveryStore window(folder);
        ASSERT_FALSE(window.open());
        ASSERT_TRUE(start.handOver(all[0], window));
    }
    RecoveryStore next(folder);
    ASSERT_FALSE(next.open());
    const auto again = next.claimAllLeft();
    EXPECT_EQ(Texts(next, again), std::vector<std::string>{"kept"});
}
} // namespace

} // namespace cse
