#include <QMenu>
#include <QPushButton>

#include "app/MainWindow.h"
#include "document/TempDir.h"
#include "editor/DocumentSession.h"
#include "settings/RecentFiles.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {
// The file questions in the real window, answered as a hurried user would: with Return.
class FileSafetyWindow : public FormFixture {
  protected:
    MainWindow& Open() {
        TempDir::put(file, "Mine\r\n0 0\r\n");
        MainWindow& w = Start(QString::fromStdString(file));
        state->program.recentFiles = &recent;
        return w;
    }
    // Presses Return in the box and notes which button was its default.
    DialogDriver::AnswerFn Return() {
        return [this](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : "";
            QTest::keyClick(box, Qt::Key_Return);
        };
    }
    // The window comes back to the front, as after using another program.
    void Reactivate() {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &activate);
        RunQueued();
    }

    TempDir dir;
    const std::string file = dir / "level.cs";
    RecentFiles recent{(dir / "recent-files")};
    QString defaultButton;
};

TEST_F(FileSafetyWindow, ReturnAtTheOverwriteQuestionWritesNothing) {
    MainWindow& w = Open();
    state->document.longName = "Mine, edited";
    state->document.modified = true;
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    dialogs.Then(Return());
    commandOf(w, "file.save")->trigger();
    ASSERT_EQ(dialogs.Texts(), QStringList{QString::fromStdString(
                                  file + " was changed by another program since it was "
                                         "opened. Overwrite it?")});
    EXPECT_EQ(defaultButton, "&No");
    EXPECT_EQ(TempDir::get(file), "Theirs\r\n0 0\r\n");
    EXPECT_TRUE(state->document.modified);
    // The question told of this version of the file: coming back to the window says nothing.
    Reactivate();
    EXPECT_EQ(dialogs.seen.size(), 1u);

    dialogs.Then(DialogDriver::Press(QMessageBox::Yes));
    commandOf(w, "file.save")->trigger();
    EXPECT_EQ(TempDir::get(file).substr(0, 14), "Mine, edited\r\n");
    EXPECT_FALSE(state->document.modified);
}

TEST_F(FileSafetyWindow, ReturnAtTheReloadQuestionReloadsOnceAndEditsAreOnlyWarnedAbout) {
    Open();
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    dialogs.Then(Return());
    Reactivate();
    ASSERT_EQ(dialogs.Kinds(), QStringList{"QMessageBox"});
    EXPECT_EQ(defaultButton, "Reload");
    EXPECT_EQ(state->document.longName, "Theirs");
    Reactivate();
    EXPECT_EQ(dialogs.seen.size(), 1u) << "the same version is not asked about again";

    // With edits of its own the drawing stays; an OK box says why.
    state->document.longName = "Mine again";
    state->document.modified = true;
    TempDir::put(file, "Theirs, newer\r\n0 0\r\n");
    dialogs.Then(Return());
    Reactivate();
    ASSERT_EQ(dialogs.seen.size(), 2u);
    EXPECT_EQ(state->document.longName, "Mine again");
    EXPECT_TRUE(state->document.modified);
}

TEST_F(FileSafetyWindow, RecentFilesMenuListsFilesAndDropsOneThatIsGone) {
    MainWindow& w = Open();
    const std::string other = dir / "other.cs";
    TempDir::put(other, "Other\r\n0 0\r\n");
    recent.add(file);
    recent.add(other);
    menuOf(w, "recentFilesMenu")->popup({0, 0}); // filled as it opens
    auto items = menuOf(w, "recentFilesMenu")->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QString::fromStdString("&1 " + other));
    menuOf(w, "recentFilesMenu")->hide();

    std::filesystem::remove(other);
    dialogs.Then(Return());
    items[0]->trigger();
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_TRUE(dialogs.seen[0].text.contains(QString::fromStdString(other)));
    EXPECT_EQ(recent.files(), std::vector<std::string>{file});
    EXPECT_EQ(state->document.longName, "Mine");
}

// A name longer than PATH_MAX is listed by its start and its file name, the menu no wider
// than a screen, the whole name in the item's status tip.
TEST_F(FileSafetyWindow, RecentFilesMenuShortensANameLongerThanTheScreen) {
    MainWindow& w = Open();
    const std::string longName = "/" + std::string(5000, 'd') + "/level.cs";
    recent.add(longName);
    menuOf(w, "recentFilesMenu")->popup({0, 0});
    auto items = menuOf(w, "recentFilesMenu")->actions();
    ASSERT_EQ(items.size(), 1);
    const QString text = items[0]->text();
    EXPECT_TRUE(text.startsWith("&1 /ddd")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("d/level.cs")) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_LT(menuOf(w, "recentFilesMenu")->sizeHint().width(), 1280);
    EXPECT_EQ(items[0]->statusTip(), QString::fromStdString(longName));
    menuOf(w, "recentFilesMenu")->hide();
}

// Control characters in a name are shown escaped, as --check prints them, so that a tab
// cannot push the name into the keys' column; the item opens the file of the name as it is.
TEST_F(FileSafetyWindow, RecentFilesMenuShowsControlCharactersEscaped) {
    MainWindow& w = Open();
    const std::string tabbed = dir / "tab\there & \x01.cs";
    TempDir::put(tabbed, "Tabbed\r\n0 0\r\n");
    recent.add(tabbed);
    menuOf(w, "recentFilesMenu")->popup({0, 0});
    auto items = menuOf(w, "recentFilesMenu")->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QString::fromStdString("&1 " + dir / "tab\\there && \\x01.cs"));
    menuOf(w, "recentFilesMenu")->hide();
    items[0]->trigger();
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_EQ(state->document.filePath, tabbed);
    EXPECT_EQ(state->document.longName, "Tabbed");
}
} // namespace

} // namespace cse
