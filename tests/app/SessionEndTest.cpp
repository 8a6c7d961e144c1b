#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "lifecycle/SessionEnd.h"
#include "editor/NewElements.h"
#include "recovery/Autosave.h"
#include "recovery/RecoveryFixture.h"
#include "recovery/RecoveryStore.h"
#include "support/StateFixture.h"

namespace cse {

namespace {
// This editor's set in the recovery folder, read; nothing when it has none.
std::optional<RecoverySet> setOf(const RecoveryStore& store) {
    const std::string path = store.folder() + "/" + store.id() + ".recovery";
    if (!std::filesystem::exists(path)) return std::nullopt;
    return parseRecoverySet(TempDir::get(path));
}

// The session manager asks the editor to commit its data before the session ends it: a
// modified drawing goes to the recovery set at once, without waiting for the autosave's
// delay; an unmodified one writes nothing.
TEST(SessionEnd, CommittingDataKeepsAModifiedDrawingForRecovery) {
    XdgHome home;
    RecoveryStore store(recoveryFolder());
    Autosave autosave(store);
    ASSERT_TRUE(autosave.open(std::chrono::steady_clock::now()));
    ProgramSession program;
    DocumentSession state{program};
    FakeHost host;
    startUp(state, host);
    state.autosave = &autosave;

    commitSessionData(state);
    EXPECT_FALSE(setOf(store)) << "nothing to keep";

    insertNewElement(state);
    state.document.longName = "Committed";
    ASSERT_TRUE(state.document.modified);
    commitSessionData(state);
    const auto set = setOf(store);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->text, state.document.currentText());
    EXPECT_NE(set->text.find("Committed\r\n1 0\r\n"), std::string::npos) << set->text;
    store.close();
}
} // namespace

} // namespace cse
