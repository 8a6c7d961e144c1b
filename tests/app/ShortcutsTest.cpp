// The user's own keys: how they are written and read in the preferences file, which choices
// a start takes, the commands found in the menus and the tool bar, and Edit > Keyboard
// Shortcuts... driven with real key presses.
#include <QAction>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QSet>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "app/KeysMenu.h"
#include "keys/Shortcuts.h"
#include "app/ShortcutsDialog.h"
#include "settings/Preferences.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

KeyList Keys(std::initializer_list<const char*> texts) {
    KeyList keys;
    for (const char* t : texts)
        keys << QKeySequence(t);
    return keys;
}

TEST(KeysText, ReadsWhatItWritesAndNothingElse) {
    struct Row {
        const char* text;
        std::optional<KeyList> keys;
    };
    const Row rows[] = {
        {"", KeyList{}},
        {"Alt+S", Keys({"Alt+S"})},
        {"Alt+S, Ctrl+S", Keys({"Alt+S", "Ctrl+S"})},
        // Keys that are, or end in, a comma or a plus.
        {"Ctrl+,, Alt+S", Keys({"Ctrl+,", "Alt+S"})},
        {",", Keys({","})},
        {"Ctrl++, Ctrl+=", Keys({"Ctrl++", "Ctrl+="})},
        {"Ctrl+Shift+Z, F5, Ins", Keys({"Ctrl+Shift+Z", "F5", "Ins"})},
        {"Alt+S, Alt+S", Keys({"Alt+S"})},
        {"Ctrl+Nonsense", std::nullopt},
        {"Alt+S, Bogus", std::nullopt},
        {"Alt+S, ", std::nullopt},
        // Two keys pressed one after the other are not one key.
        {"Alt+S,Ctrl+S", std::nullopt},
        {"Ctrl+", std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(keysFromText(r.text), r.keys);
        if (r.keys && QString(r.text) != "Alt+S, Alt+S") {
            EXPECT_EQ(keysText(*r.keys), r.text);
        }
    }
    EXPECT_EQ(keysText({QKeySequence(), QKeySequence("Ctrl+0")}), "Ctrl+0");
}

// Three commands of their own: a with Ctrl+A, b with Ctrl+B and Ctrl+Shift+B, c with none.
class ChosenKeysTest : public ::testing::Test {
  protected:
    ChosenKeysTest() {
        commands = {{&a, "a", "Menu", "A", Keys({"Ctrl+A"})},
                    {&b, "b", "Menu", "B", Keys({"Ctrl+B", "Ctrl+Shift+B"})},
                    {&c, "c", "Menu", "C", {}}};
    }
    QAction a, b, c;
    QList<Command> commands;
    const QList<ReservedKey> reserved{{QKeySequence("Alt+F"), "the File menu"}};
};

TEST_F(ChosenKeysTest, TakesEveryChoiceItCanReadAndThatClaimsNoKeyTwice) {
    struct Row {
        const char* what;
        std::map<std::string, std::string> choices;
        QList<KeyList> keys;
    };
    const KeyList aDefault = Keys({"Ctrl+A"}), bDefault = Keys({"Ctrl+B", "Ctrl+Shift+B"});
    const Row rows[] = {
        {"none", {}, {aDefault, bDefault, {}}},
        {"a key of its own", {{"keys/c", "F5"}}, {aDefault, bDefault, Keys({"F5"})}},
        {"cleared", {{"keys/b", ""}}, {aDefault, {}, {}}},
        {"an unknown command", {{"keys/nothing", "F5"}}, {aDefault, bDefault, {}}},
        {"a key it cannot read", {{"keys/a", "Ctrl+Nonsense"}}, {aDefault, bDefault, {}}},
        {"not a key entry", {{"view.historyPanel", "1"}}, {aDefault, bDefault, {}}},
        {"a key another still has", {{"keys/c", "Ctrl+B"}}, {aDefault, bDefault, {}}},
        {"a key given up by the other", {{"keys/c", "Ctrl+B"}, {"keys/b", "Ctrl+Shift+B"}},
         {aDefault, Keys({"Ctrl+Shift+B"}), Keys({"Ctrl+B"})}},
        {"two choices of one key: one gives way", {{"keys/a", "F2"}, {"keys/c", "F2"}},
         {aDefault, bDefault, Keys({"F2"})}},
        {"a menu's key", {{"keys/c", "Alt+F"}}, {aDefault, bDefault, {}}},
        {"keys swapped", {{"keys/a", "Ctrl+B"}, {"keys/b", "Ctrl+A"}},
         {Keys({"Ctrl+B"}), Keys({"Ctrl+A"}), {}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(chosenKeys(commands, r.choices, reserved), r.keys);
    }
}

TEST_F(ChosenKeysTest, DefaultsAreGivenAsTheyAreAndOnlyChangesAreWritten) {
    QAction zoom;
    commands << Command{&zoom, "zoom", "Menu", "Zoom", {QKeySequence(), QKeySequence("Ctrl+0")}};
    const QTemporaryDir dir;
    Preferences preferences(dir.filePath("preferences").toStdString());
    preferences.set("keys/a", "F9");
    preferences.set("other", "kept");
    const QList<KeyList> keys{Keys({"Ctrl+A"}), {}, Keys({"F5", "F6"}), Keys({"Ctrl+0"})};
    applyKeys(commands, keys);
    saveKeys(commands, keys, preferences);
    // The first key of a command with no classic key stays empty.
    EXPECT_EQ(zoom.shortcuts(), (KeyList{QKeySequence(), QKeySequence("Ctrl+0")}));
    EXPECT_EQ(b.shortcuts(), KeyList{});
    EXPECT_EQ(c.shortcuts(), Keys({"F5", "F6"}));
    std::ifstream in(dir.filePath("preferences").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "keys/b=\nkeys/c=F5, F6\nother=kept\n");
}

// ---- The window ------------------------------------------------------------------------------

class ShortcutsWindowTest : public FormFixture {
  protected:
    ShortcutsWindowTest() { usePreferences = true; }

    void WritePreferences(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(preferencesPath()).parent_path());
        std::ofstream(preferencesPath(), std::ios::binary) << text;
    }
    std::string ReadPreferences() const {
        std::ifstream in(preferencesPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Activate();
        QTest::keyClick(form.get(), key, mods);
        RunQueued();
    }
    void Restart() {
        form.reset();
        Start();
    }
    // Opens Edit > Keyboard Shortcuts... and runs `drive` in it.
    void InDialog(std::function<void(ShortcutsDialog&)> drive) {
        dialogs.Then(DialogDriver::Do([drive](QWidget* w) {
            auto* dialog = qobject_cast<ShortcutsDialog*>(w);
            ASSERT_TRUE(dialog);
            drive(*dialog);
            // Closed as the test left it, or with Cancel when it was not closed.
            if (dialog->isVisible()) dialog->reject();
        }));
        commandOf(*form, "edit.keyboardShortcuts")->trigger();
        Activate();
    }
    static void Press(QKeySequenceEdit* edit, Qt::Key key, Qt::KeyboardModifiers mods) {
        edit->setFocus();
        QTest::keyClick(edit, key, mods);
    }
    static QPushButton* Ok(ShortcutsDialog& d) { return d.buttons->button(QDialogButtonBox::Ok); }
};

TEST_F(ShortcutsWindowTest, EveryMenuItemAndToolBarButtonIsACommandWithAnIdOfItsOwn) {
    Start();
    const QList<Command> commands = form->windowCommands();
    QSet<QString> ids;
    for (const Command& c : commands) {
        EXPECT_FALSE(ids.contains(c.id)) << c.id.toStdString();
        ids.insert(c.id);
        EXPECT_FALSE(c.caption.contains('&')) << c.id.toStdString();
    }
    // Every item of the menus is one, but separators, sub-menus and the recent files.
    for (QMenu* menu : {menuOf(*form, "fileMenu"), menuOf(*form, "editMenu"),
                        menuOf(*form, "viewMenu"), menuOf(*form, "helpMenu")})
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->menu()) continue;
            EXPECT_TRUE(ids.contains(item->objectName())) << item->text().toStdString();
        }
    for (const char* id : {"file.save", "edit.undo", "view.zoomIn", "view.history",
                           "edit.keyboardShortcuts", "toolBar.rotateClockwise10",
                           "toolBar.rotateCounterClockwise90", "toolBar.drawElement"})
        EXPECT_TRUE(ids.contains(id)) << id;
    // The mirror buttons are hidden in the tool bar, and so not commands of it.
    EXPECT_FALSE(ids.contains("toolBar.mirrorHorizontal"));
    // Listed by what they always say, whatever step Undo names now.
    for (const Command& c : commands) {
        const std::map<QString, QString> captions{{"edit.undo", "Undo"},
                                                  {"file.saveAs", "Save As"},
                                                  {"toolBar.drawElement", "Draw New Element"},
                                                  {"toolBar.rotateClockwise15", "Rotate 15° Clockwise"}};
        if (auto found = captions.find(c.id); found != captions.end()) {
            EXPECT_EQ(c.caption, found->second);
        }
        if (c.id.startsWith("toolBar.")) {
            EXPECT_EQ(c.place, "Tool Bar");
        }
    }
    // Collected again, nothing is added twice.
    EXPECT_EQ(form->windowCommands().size(), commands.size());
}

TEST_F(ShortcutsWindowTest, AStartTakesTheChoicesItCanReadAndPassesOverTheRest) {
    WritePreferences("keys/file.save=Ctrl+K\n"
                     "keys/edit.connect=\n"
                     "this line is no choice\n"
                     "keys/no.such.command=F2\n"
                     "keys/file.open=Ctrl+Nonsense\n"
                     "keys/toolBar.rotateClockwise90=F9\n");
    Start();
    EXPECT_EQ(commandOf(*form, "file.save")->shortcuts(), Keys({"Ctrl+K"}));
    EXPECT_TRUE(commandOf(*form, "edit.connect")->shortcuts().isEmpty());
    EXPECT_EQ(commandOf(*form, "file.open")->shortcuts(), Keys({"Alt+O", "Ctrl+O"}));
    EXPECT_EQ(
        qobject_cast<KeysMenu*>(menuOf(*form, "fileMenu"))->itemText(commandOf(*form, "file.save")),
        "&Save\tCtrl+K");

    // Ctrl+K saves (an untitled drawing: the Save As dialog); Alt+S does nothing now.
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(dialogs.seen.empty());
    Key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});

    // A tool bar button's key clicks it.
    state->elements[1].init(true, {{{-50, 50}, {-50, -20}, {10, -20}, {10, 50}}});
    state->elements[1].selected = true;
    Key(Qt::Key_F9);
    EXPECT_EQ(commandOf(*form, "edit.undo")->text().remove('&'), "Undo Rotate");
    // Nothing the start could not read was written back or lost.
    EXPECT_NE(ReadPreferences().find("this line is no choice"), std::string::npos);
}

TEST_F(ShortcutsWindowTest, AKeyAnotherCommandHasIsAConflictUntilResolved) {
    Start();
    InDialog([](ShortcutsDialog& d) {
        d.selectCommand(d.indexOf("file.save"));
        ASSERT_EQ(d.keyEdits.size(), 2);
        Press(d.keyEdits[0], Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(d.keyEdits[0]->keySequence(), QKeySequence("Ctrl+N"));
        EXPECT_TRUE(d.conflictLabel->text().startsWith(
            "Ctrl+N is also the key of Edit > Connect Elements."))
            << d.conflictLabel->text().toStdString();
        EXPECT_FALSE(Ok(d)->isEnabled());
        d.accept();
        EXPECT_TRUE(d.isVisible()) << "a conflict cannot be kept";

        // Seen from the other command, and in the list.
        d.selectCommand(d.indexOf("edit.connect"));
        EXPECT_TRUE(d.conflictLabel->text().startsWith(
            "Ctrl+N is also the key of File > Save."));
        EXPECT_EQ(d.commandList->currentItem()->foreground(1).color(), QColor(0xb0, 0, 0));
        d.clearButtons[0]->click();
        EXPECT_TRUE(d.conflictLabel->text().isEmpty());
        EXPECT_TRUE(Ok(d)->isEnabled());
        Ok(d)->click();
    });
    EXPECT_EQ(commandOf(*form, "file.save")->shortcuts(), Keys({"Ctrl+N", "Ctrl+S"}));
    EXPECT_TRUE(commandOf(*form, "edit.connect")->shortcuts().isEmpty());
    EXPECT_EQ(ReadPreferences(), "keys/edit.connect=\nkeys/file.save=Ctrl+N, Ctrl+S\n");
    // At once: Ctrl+N saves (the Save As dialog of an untitled drawing).
    dialogs.seen.clear();
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});

    // And at the next start.
    Restart();
    EXPECT_EQ(commandOf(*form, "file.save")->shortcuts(), Keys({"Ctrl+N", "Ctrl+S"}));
    EXPECT_TRUE(commandOf(*form, "edit.connect")->shortcuts().isEmpty());
}

TEST_F(ShortcutsWindowTest, AKeyCanBeAddedAndAllResetAndCancelChangesNothing) {
    Start();
    InDialog([](ShortcutsDialog& d) {
        d.selectCommand(d.indexOf("view.numbering"));
        EXPECT_TRUE(d.keyEdits.isEmpty());
        d.addKeyButton->click();
        ASSERT_EQ(d.keyEdits.size(), 1);
        Press(d.keyEdits[0], Qt::Key_F7, Qt::NoModifier);
        // A menu's own Alt key is taken.
        d.selectCommand(d.indexOf("help.about"));
        d.addKeyButton->click();
        Press(d.keyEdits[0], Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(d.conflictLabel->text().startsWith("Alt+V is also the key of the View menu."));
        d.clearButtons[0]->click();
        Ok(d)->click();
    });
    const bool numbering = state->program.settings.numbering;
    Key(Qt::Key_F7);
    EXPECT_EQ(state->program.settings.numbering, !numbering);
    EXPECT_EQ(ReadPreferences(), "keys/view.numbering=F7\n");

    // Cancel keeps everything as it was.
    InDialog([](ShortcutsDialog& d) {
        d.resetAllButton->click();
        d.selectCommand(d.indexOf("file.new"));
        Press(d.keyEdits[0], Qt::Key_F8, Qt::NoModifier);
    });
    EXPECT_EQ(commandOf(*form, "view.numbering")->shortcuts(), Keys({"F7"}));
    EXPECT_EQ(commandOf(*form, "file.new")->shortcuts(), Keys({"Alt+N"}));

    InDialog([](ShortcutsDialog& d) {
        // Opened again, it shows the keys in force.
        EXPECT_EQ(d.commandList->findItems("Numbering", Qt::MatchExactly | Qt::MatchRecursive)
                      .value(0)
                      ->text(1),
                  "F7");
        d.resetAllButton->click();
        Ok(d)->click();
    });
    EXPECT_TRUE(commandOf(*form, "view.numbering")->shortcuts().isEmpty());
    EXPECT_EQ(commandOf(*form, "view.resetWindow")->shortcuts(),
              (KeyList{QKeySequence(), QKeySequence("Ctrl+0")}));
    EXPECT_EQ(ReadPreferences(), "");
}

// The dialog takes the keyboard: it must not open over a button held on the drawing.
TEST_F(ShortcutsWindowTest, NotOpenedWhileAButtonIsHeldOnTheDrawing) {
    Start();
    PressOnSurface({5, 5});
    ASSERT_TRUE(state->gesture.buttonDown());
    commandOf(*form, "edit.keyboardShortcuts")->trigger();
    RunQueued();
    EXPECT_TRUE(dialogs.seen.empty());
    ReleaseOnSurface({5, 5});
}
} // namespace

} // namespace cse
