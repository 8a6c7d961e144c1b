// The window's lasting autosave indicator: shown for as long as autosave cannot keep the
// drawing, with the reason in its tool tip, whole at the 1:1 window size, and gone once
// autosave works again.
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>

#include "app/Recovery.h"
#include "app/StatusFields.h"
#include "document/TempDir.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {
using std::chrono::seconds;

class AutosaveIndicatorTest : public FormFixture {
  protected:
    // Starts the window with autosave on a store in `folder`, and the autosave timer on the
    // test's clock.
    MainWindow& StartWithRecoveryIn(const std::string& folder) {
        MainWindow& w = Start();
        store = std::make_unique<RecoveryStore>(folder);
        autosave = std::make_unique<Autosave>(*store);
        state->autosave = autosave.get();
        autosave->open(now);
        timer = std::make_unique<AutosaveTimer>(
            *state, [&w](const auto& problem) { w.showAutosaveProblem(problem); },
            [this] { return now; });
        return w;
    }
    QLabel& Indicator() const { return *partOf<QLabel>(*form, "autosaveIndicator"); }
    void Settle() const {
        form->statusBar()->layout()->activate();
        QCoreApplication::processEvents();
    }

    TempDir dir;
    Autosave::Time now = Autosave::Time{} + std::chrono::hours(1);
    std::unique_ptr<RecoveryStore> store;
    std::unique_ptr<Autosave> autosave;
    std::unique_ptr<AutosaveTimer> timer;
};

TEST_F(AutosaveIndicatorTest, AFolderThatCannotBeUsedIsShownWholeAtTheStartUntilItCanBe) {
    TempDir::put(dir / "state", "a file where the state folder should be");
    MainWindow& w = StartWithRecoveryIn(dir / "state/cross-section-editor");
    ASSERT_TRUE(Indicator().isVisible()) << "shown from the start";
    EXPECT_EQ(Indicator().text(), "Autosave off");
    EXPECT_TRUE(Indicator().toolTip().contains(
        QString::fromStdString("the recovery folder " + dir / "state/cross-section-editor" +
                               " could not be used (")))
        << Indicator().toolTip().toStdString();

    // At the 1:1 size, beside the widest read-out, both are whole, and showing the
    // indicator changed nothing of the window or its drawing.
    statusFieldsOf(w)->setReadout("LP: -100, -100");
    Settle();
    EXPECT_EQ(Surface(), QSize(200, 198));
    const QFontMetrics metrics(Indicator().font());
    EXPECT_GE(Indicator().contentsRect().width(), metrics.horizontalAdvance(Indicator().text()));
    EXPECT_GE(readoutOf(w)->contentsRect().width(),
              readoutOf(w)->fontMetrics().horizontalAdvance(readoutOf(w)->text()));
    EXPECT_TRUE(w.statusBar()->rect().contains(Indicator().geometry()));
    EXPECT_FALSE(Indicator().geometry().intersects(readoutOf(w)->geometry()));

    // It lasts: ticks that cannot open the folder leave it.
    now += seconds(3);
    timer->check();
    EXPECT_TRUE(Indicator().isVisible());

    std::filesystem::remove(dir / "state"); // mended
    now += seconds(5);
    timer->check();
    EXPECT_FALSE(Indicator().isVisible()) << "autosave works again";
    EXPECT_TRUE(Indicator().toolTip().isEmpty());
    EXPECT_TRUE(store->isOpen());
}

TEST_F(AutosaveIndicatorTest, AFailedWriteIsShownUntilAWriteSucceeds) {
    MainWindow& w = StartWithRecoveryIn(dir / "state/cross-section-editor");
    EXPECT_FALSE(Indicator().isVisible());
    const std::string set = store->folder() + "/" + store->id() + ".recovery";
    const std::string blocker = set + ".tmp"; // no temporary file can be made
    std::filesystem::create_directory(blocker);

    commandOf(w, "edit.insertElement")->trigger();
    ASSERT_TRUE(state->document.modified);
    timer->check();
    now += seconds(4);
    timer->check();
    ASSERT_TRUE(Indicator().isVisible());
    EXPECT_TRUE(Indicator().toolTip().contains("the recovery file could not be written ("))
        << Indicator().toolTip().toStdString();
    EXPECT_TRUE(state->document.modified) << "editing goes on";

    std::filesystem::remove(blocker);
    now += seconds(1);
    timer->check();
    EXPECT_TRUE(Indicator().isVisible()) << "until a write succeeds";
    now += seconds(4);
    timer->check();
    EXPECT_FALSE(Indicator().isVisible());
    auto written = parseRecoverySet(TempDir::get(set));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->text, state->document.currentText());
}
} // namespace

} // namespace cse
