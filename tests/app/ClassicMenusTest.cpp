// The classic menus as a keyboard user knows them: every classic item where it always was,
// reached by the keys it always had (the menu's Alt key, then the item's letter, or the
// arrows to an item without one), whatever the editor has added since.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <vector>

#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

const char* const kSeparator = "-";

// The classic items of each menu, top to bottom, by id, with their separators.
struct ClassicMenu {
    const char* title;
    std::vector<const char*> entries;
};
const ClassicMenu kClassicMenus[] = {
    {"&File",
     {"file.new", "file.open", kSeparator, "file.save", "file.saveAs", "file.saveAsBitmap",
      kSeparator, "file.print", "file.printSetup", kSeparator, "file.exit"}},
    {"&Edit",
     {"edit.cut", "edit.copy", "edit.paste", kSeparator, "edit.insertElement",
      "edit.deleteElements", "edit.align", kSeparator, "edit.connect", "edit.disconnect"}},
    {"&View",
     {"view.grid", "view.snapToGrid", "view.gridSpacing", kSeparator, "view.numbering",
      "view.sideLabels", "view.wireframe", kSeparator, "view.buttonBar", kSeparator,
      "view.resetWindow", "view.resetWindowFactor", "view.resetToLastFactor"}},
    {"&Help", {"help.about"}},
};

// A menu's entry by what it is: an item's id, a sub-menu's title, or a separator.
QString entryName(QAction* entry) {
    if (entry->isSeparator()) return kSeparator;
    if (entry->menu()) return "menu " + entry->menu()->title();
    return entry->objectName();
}

class ClassicMenusTest : public FormFixture {
  protected:
    void SetUp() override { Start(); }

    QMenu* Menu(const char* title) const {
        for (QAction* top : form->menuBar()->actions())
            if (top->menu() && top->text() == title) return top->menu();
        return nullptr;
    }

    // Records every item of the menus that runs.
    void RecordTriggers() {
        for (QMenu* menu : form->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && !action->objectName().isEmpty() &&
                    !recorded.contains(action)) {
                    recorded.insert(action);
                    QObject::connect(action, &QAction::triggered, form.get(),
                                     [this, action] { triggered << action->objectName(); });
                }
    }

    QStringList triggered;
    QSet<QAction*> recorded;
};

// ---- The order --------------------------------------------------------------------------

// The classic items stand in their classic order with their classic separators; what was
// added comes after them in groups of its own. Two additions stand where every desktop
// program has them: Undo and Redo at the top of Edit, Recent Files under Open.
TEST_F(ClassicMenusTest, ClassicItemsKeepTheirOrderAndAdditionsFollowInGroupsOfTheirOwn) {
    for (const ClassicMenu& classic : kClassicMenus) {
        SCOPED_TRACE(classic.title);
        QMenu* menu = Menu(classic.title);
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (QAction* entry : menu->actions())
            entries << entryName(entry);

        if (QString(classic.title) == "&Edit") {
            ASSERT_GE(entries.size(), 3);
            EXPECT_EQ(entries.mid(0, 3), QStringList({"edit.undo", "edit.redo", kSeparator}));
            entries.remove(0, 3);
        }
        if (QString(classic.title) == "&File") {
            const qsizetype open = entries.indexOf("file.open");
            ASSERT_GE(open, 0);
            ASSERT_LT(open + 1, entries.size());
            EXPECT_EQ(entries[open + 1], "menu " + menuOf(*form, "recentFilesMenu")->title());
            entries.remove(open + 1);
        }

        QStringList expected;
        for (const char* e : classic.entries)
            expected << e;
        ASSERT_GE(entries.size(), expected.size());
        EXPECT_EQ(entries.mid(0, expected.size()), expected);

        const QStringList added = entries.mid(expected.size());
        if (added.isEmpty()) continue;
        EXPECT_EQ(added.first(), QString(kSeparator)) << "the additions begin a group of their own";
        EXPECT_NE(added.last(), QString(kSeparator));
        for (qsizetype i = 1; i < added.size(); ++i)
            EXPECT_FALSE(added[i] == kSeparator && added[i - 1] == kSeparator);
    }
}

// A menu runs an item by its letter only when no other item of the menu has it: an added
// item never takes a classic item's letter, nor another added item's. (Copy and Connect
// Elements share C since the classic editor: the letter picks one, Return runs it.)
TEST_F(ClassicMenusTest, NoAddedItemTakesALetterThatAnotherItemOfItsMenuHas) {
    for (const ClassicMenu& classic : kClassicMenus) {
        SCOPED_TRACE(classic.title);
        QMenu* menu = Menu(classic.title);
        ASSERT_NE(menu, nullptr);
        QStringList classicIds;
        for (const char* e : classic.entries)
            classicIds << e;
        std::map<int, QStringList> byLetter;
        for (QAction* entry : menu->actions()) {
            if (entry->isSeparator()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(entry->text());
            if (!letter.isEmpty()) byLetter[static_cast<int>(letter[0].key())] << entryName(entry);
        }
        for (const auto& [letter, holders] : byLetter) {
            bool anyAdded = false;
            for (const QString& holder : holders)
                anyAdded = anyAdded || !classicIds.contains(holder);
            if (anyAdded) {
                EXPECT_EQ(holders.size(), 1)
                    << "the letter " << QChar(letter).toLatin1() << " is taken by "
                    << holders.join(", ").toStdString();
            }
        }
    }
}

// ---- The keys ---------------------------------------------------------------------------

// A classic key path: the menu's Alt key, then keys to the open menu, which end by running
// one item.
struct PathRow {
    const char* item;
    Qt::Key menu;
    std::vector<Qt::Key> keys;
};

std::string pathText(const PathRow& r) {
    QStringList keys{QKeySequence(Qt::AltModifier | r.menu).toString()};
    for (Qt::Key k : r.keys)
        keys << QKeySequence(k).toString();
    return r.item + std::string(": ") + keys.join(", ").toStdString();
}

// Every classic item by its letter, and those without one by the arrows from the first
// item, which a menu opened by its Alt key has selected.
const PathRow kClassicPaths[] = {
    {"file.new", Qt::Key_F, {Qt::Key_N}},
    {"file.open", Qt::Key_F, {Qt::Key_O}},
    {"file.save", Qt::Key_F, {Qt::Key_S}},
    {"file.saveAs", Qt::Key_F, {Qt::Key_A}},
    {"file.saveAsBitmap", Qt::Key_F, {Qt::Key_B}},
    {"file.print", Qt::Key_F, {Qt::Key_P}},
    {"file.printSetup", Qt::Key_F, {Qt::Key_T}},
    {"file.exit", Qt::Key_F, {Qt::Key_X}},
    {"edit.cut", Qt::Key_E, {Qt::Key_T}},
    {"edit.copy", Qt::Key_E, {Qt::Key_C, Qt::Key_Return}},
    {"edit.paste", Qt::Key_E, {Qt::Key_P}},
    {"edit.insertElement", Qt::Key_E, {Qt::Key_I}},
    {"edit.deleteElements", Qt::Key_E, {Qt::Key_D}},
    {"edit.align", Qt::Key_E, {Qt::Key_A}},
    {"edit.connect", Qt::Key_E, {Qt::Key_C, Qt::Key_C, Qt::Key_Return}},
    {"edit.disconnect", Qt::Key_E, {Qt::Key_E}},
    {"view.grid", Qt::Key_V, {Qt::Key_G}},
    {"view.snapToGrid", Qt::Key_V, {Qt::Key_S}},
    {"view.gridSpacing", Qt::Key_V, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}},
    {"view.numbering", Qt::Key_V, {Qt::Key_N}},
    {"view.sideLabels", Qt::Key_V, {Qt::Key_R}},
    {"view.wireframe", Qt::Key_V, {Qt::Key_W}},
    {"view.buttonBar", Qt::Key_V, {Qt::Key_B}},
    {"view.resetWindow", Qt::Key_V, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                     Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}},
    {"view.resetWindowFactor",
     Qt::Key_V,
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
      Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}},
    {"view.resetToLastFactor",
     Qt::Key_V,
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
      Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}},
    {"help.about", Qt::Key_H, {Qt::Key_A}},
};

// The keys go where the platform sends them: the Alt key to the window, whose menu bar
// opens the menu as a popup, the rest to the popup that has the keyboard.
TEST_F(ClassicMenusTest, EveryClassicItemIsReachedByItsClassicKeys) {
    // Disabled until the editor prints: enabled here, so that their letters are seen to
    // reach them.
    commandOf(*form, "file.print")->setEnabled(true);
    commandOf(*form, "file.printSetup")->setEnabled(true);
    // Exit, New and Open ask about the changes first, and the question is cancelled: the
    // window stays for the next path.
    state->document.modified = true;
    RecordTriggers();
    for (const PathRow& r : kClassicPaths) {
        SCOPED_TRACE(pathText(r));
        triggered.clear();
        dialogs.seen.clear();
        Activate();
        QTest::keyClick(form.get(), r.menu, Qt::AltModifier);
        for (Qt::Key key : r.keys) {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "no menu is open for " << QKeySequence(key).toString().toStdString();
            QTest::keyClick(popup, key);
        }
        // The menu closes as it runs its item.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stays open";
        EXPECT_EQ(triggered, QStringList{r.item});
        EXPECT_TRUE(form->isVisible());
        // A path that ran nothing leaves its menu open: closed for the next.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

} // namespace

} // namespace cse
