// A mouse button held on the drawing surface and the dialogs of the real window: none opens
// over the held button, and a gesture whose release goes elsewhere ends as that release
// would have ended it, with its undo step, so nothing follows the pointer afterwards.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/WindowHost.h"
#include "document/TempDir.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// One element, its corners at (-60, 40) (-60, -20) (0, -20) (0, 40).
constexpr const char* kOneSquare = "Mine\r\n1 0\r\n"
                                   "(-0.60 0.40) (-0.60 -0.20) (0.00 -0.20) (0.00 0.40) \r\n";
const Point kCornerAtRest{-60, 40};

class HeldButtonWindowTest : public FormFixture {
  protected:
    void SetUp() override {
        TempDir::put(file, kOneSquare);
        Start(QString::fromStdString(file));
        ASSERT_EQ(Corner1(), kCornerAtRest);
    }

    // The window system's own path: the events go to the window, which hands them to the
    // widget under the pointer or holding the button, unless a modal dialog blocks it.
    QPoint InWindow(Point model) const {
        const Point p = modelToScreen(state->view, model);
        return surfaceOf(*form)->mapTo(form.get(), QPoint(p.x, p.y));
    }
    QWindow* Window() const { return form->windowHandle(); }
    void Press(Point model) { QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(model)); }
    void MoveTo(Point model) { QTest::mouseMove(Window(), InWindow(model)); }
    void Release(Point model) {
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(model));
    }
    // An element drag: corner 1 ends 20 to the right and 20 down, at (-40, 20).
    void DragElement() {
        Press({-30, 10});
        MoveTo({-24, 10});
        MoveTo({-10, -10});
        ASSERT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    }
    const Point kDragged{-40, 20};

    // An event built by hand, straight to the surface.
    void SendToSurface(QEvent::Type type, Point model, Qt::MouseButton button,
                       Qt::MouseButtons held) {
        const Point p = modelToScreen(state->view, model);
        const QPoint at(p.x, p.y);
        QMouseEvent e(type, QPointF(at), QPointF(surfaceOf(*form)->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(surfaceOf(*form), &e);
    }

    Point Corner1() const { return state->elements[1].corners[1].position(); }
    // Lets queued calls, and the dialogs they open, run.
    static void Settle() { RunQueued(); }
    void ComeBack() {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &activate);
    }
    std::string UndoText() const {
        return commandOf(*form, "edit.undo")->text().remove('&').toStdString();
    }

    TempDir dir;
    const std::string file = dir / "level.cs";
};

// ---- The check of the file on disk ----------------------------------------------------------

struct ComeBackRow {
    const char* what;
    bool drag;
    bool warned; // told that the drawing stays, instead of asked whether to reload
};
void PrintTo(const ComeBackRow& row, std::ostream* out) {
    *out << row.what;
}

class ComeBackByPressing : public HeldButtonWindowTest,
                           public ::testing::WithParamInterface<ComeBackRow> {};

// Another program changed the file; the user comes back by pressing on the drawing. The
// question waits for the release, and it asks from what the drawing is, not from the flag
// that the press set.
TEST_P(ComeBackByPressing, TheQuestionWaitsForTheReleaseAndAsksFromTheDrawing) {
    const ComeBackRow& row = GetParam();
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    Press({-30, 10});
    ComeBack();
    Settle();
    EXPECT_TRUE(dialogs.seen.empty()) << "a box opened over the held button";
    if (row.drag) {
        MoveTo({-24, 10});
        MoveTo({-10, -10});
        Settle();
        EXPECT_TRUE(dialogs.seen.empty());
    }
    const Point releasedAt = row.drag ? Point{-10, -10} : Point{-30, 10};
    Release(releasedAt);
    EXPECT_FALSE(state->gesture.buttonDown());
    Settle();
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_EQ(dialogs.seen[0].text.toStdString(),
              row.warned ? changedUnderEditsMessage(file) : reloadQuestion(file));

    // Rejected or OK'd, the box leaves the gesture closed: nothing follows the pointer.
    const Point corner = Corner1();
    MoveTo({50, -50});
    EXPECT_EQ(Corner1(), corner);
    if (row.drag) {
        EXPECT_EQ(Corner1(), kDragged);
        EXPECT_EQ(UndoText(), "Undo Move Elements");
        commandOf(*form, "edit.undo")->trigger();
        EXPECT_EQ(Corner1(), kCornerAtRest);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ComeBackByPressing,
    ::testing::Values(ComeBackRow{"click", false, false}, ComeBackRow{"drag", true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Commands that ask, reached by key during a drag ----------------------------------------

struct KeyRow {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.what;
}

class DialogKeyDuringADrag : public HeldButtonWindowTest,
                             public ::testing::WithParamInterface<KeyRow> {};

// A command that would open a dialog or a question is refused while the button is held: the
// dialog would take the release. The drag goes on and ends as usual, with its step.
TEST_P(DialogKeyDuringADrag, IsRefusedAndTheDragGoesOn) {
    const KeyRow& row = GetParam();
    // Save would write without asking: the file must show that it did not.
    state->document.modified = true;
    DragElement();
    QTest::keyClick(form.get(), row.key, row.mods);
    Settle();
    EXPECT_TRUE(dialogs.seen.empty()) << dialogs.Kinds().join(' ').toStdString();
    EXPECT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    MoveTo({0, -20});
    Release({0, -20});
    EXPECT_EQ(Corner1(), (Point{-30, 10}));
    EXPECT_EQ(TempDir::get(file), kOneSquare) << "nothing written while the button was held";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(UndoText(), "Undo Move Elements");
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Corner1(), kCornerAtRest);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyDuringADrag,
    ::testing::Values(KeyRow{"Export", Qt::Key_E, Qt::ControlModifier},
                      KeyRow{"Open", Qt::Key_O, Qt::AltModifier},
                      KeyRow{"Save", Qt::Key_S, Qt::AltModifier},
                      KeyRow{"SaveAs", Qt::Key_A, Qt::AltModifier},
                      KeyRow{"SaveAsBitmap", Qt::Key_B, Qt::AltModifier},
                      KeyRow{"New", Qt::Key_N, Qt::AltModifier},
                      KeyRow{"Exit", Qt::Key_F4, Qt::AltModifier}),
    [](const auto& info) { return std::string(info.param.what); });

// The commands reached only from the menus are bound the same way.
TEST_F(HeldButtonWindowTest, EveryCommandThatAsksIsRefusedWhileTheButtonIsHeld) {
    DragElement();
    for (QAction* item :
         {commandOf(*form, "file.new"), commandOf(*form, "file.open"),
          commandOf(*form, "file.save"), commandOf(*form, "file.saveAs"),
          commandOf(*form, "file.saveAsBitmap"), commandOf(*form, "file.export"),
          commandOf(*form, "file.exit"), commandOf(*form, "view.gridSpacing"),
          commandOf(*form, "view.resetWindowFactor"), commandOf(*form, "view.resetToLastFactor"),
          commandOf(*form, "help.about")}) {
        item->trigger();
        Settle();
        EXPECT_TRUE(dialogs.seen.empty()) << item->text().toStdString();
    }
    EXPECT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    Release({-10, -10});
    EXPECT_EQ(Corner1(), kDragged);
}

// ---- A release that never comes --------------------------------------------------------------

struct LostRow {
    const char* what;
    std::function<void(HeldButtonWindowTest&)> takeTheRelease;
};
void PrintTo(const LostRow& row, std::ostream* out) {
    *out << row.what;
}

class LostRelease : public HeldButtonWindowTest, public ::testing::WithParamInterface<LostRow> {
  public:
    using HeldButtonWindowTest::form;
    using HeldButtonWindowTest::SendToSurface;
    using HeldButtonWindowTest::state;
};

// Whatever takes the release, the drag ends at once where the pointer last was, with its
// step, and the element no longer follows the pointer.
TEST_P(LostRelease, EndsTheDragWhereThePointerLastWasWithItsStep) {
    DragElement();
    GetParam().takeTheRelease(*this);
    EXPECT_FALSE(state->gesture.buttonDown()) << "autosave would wait for ever";
    EXPECT_EQ(Corner1(), kDragged);
    EXPECT_FALSE(state->pressMark.open);
    EXPECT_TRUE(canUndo(*state)) << "the drag's step";
    EXPECT_TRUE(QGuiApplication::overrideCursor() == nullptr);

    // The real release, should it come after all, and moves without a button move nothing.
    Release({30, -60});
    MoveTo({40, -70});
    EXPECT_EQ(Corner1(), kDragged);
    Settle();
    form->activateWindow();
    Activate();
    EXPECT_EQ(UndoText(), "Undo Move Elements");
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Corner1(), kCornerAtRest);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostRelease,
    ::testing::Values(
        // A box that opens anyway: here one the core asks for.
        LostRow{"AMessageBoxOpens",
                [](HeldButtonWindowTest& t) {
                    static_cast<LostRelease&>(t).state->host().showMessage("Something");
                }},
        LostRow{"AMenuOpens",
                [](HeldButtonWindowTest& t) {
                    QMenu* menu = menuOf(*static_cast<LostRelease&>(t).form, "fileMenu");
                    menu->popup({0, 0});
                    menu->hide();
                }},
        LostRow{"TheWindowLosesTheFocus",
                [](HeldButtonWindowTest& t) {
                    QEvent deactivate(QEvent::WindowDeactivate);
                    QApplication::sendEvent(static_cast<LostRelease&>(t).form.get(), &deactivate);
                }},
        LostRow{"TheProgramBecomesInactive",
                [](HeldButtonWindowTest&) {
                    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
                    QApplication::sendEvent(qApp, &inactive);
                }},
        LostRow{"TheReleaseGoesToAnotherWidget",
                [](HeldButtonWindowTest& t) {
                    QLabel* label = readoutOf(*static_cast<LostRelease&>(t).form);
                    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                                        QPointF(label->mapToGlobal(QPoint(2, 2))), Qt::LeftButton,
                                        Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(label, &release);
                }},
        // Another program grabbed the pointer and took the release: the next move comes
        // with no button held, somewhere else.
        LostRow{"AMoveComesWithNoButtonHeld",
                [](HeldButtonWindowTest& t) {
                    static_cast<LostRelease&>(t).SendToSurface(QEvent::MouseMove, {50, -60},
                                                               Qt::NoButton, Qt::NoButton);
                }},
        LostRow{"APressComesWithOnlyItsOwnButton",
                [](HeldButtonWindowTest& t) {
                    auto& l = static_cast<LostRelease&>(t);
                    l.SendToSurface(QEvent::MouseButtonPress, {70, 70}, Qt::RightButton,
                                    Qt::RightButton);
                    // A band from the new press, which moves nothing.
                    l.SendToSurface(QEvent::MouseMove, {90, 50}, Qt::NoButton, Qt::RightButton);
                    l.SendToSurface(QEvent::MouseButtonRelease, {90, 50}, Qt::RightButton,
                                    Qt::NoButton);
                }}),
    [](const auto& info) { return std::string(info.param.what); });

// A second button pressed during a drag joins it, as before: the drag goes on.
TEST_F(HeldButtonWindowTest, ASecondButtonJoinsTheDrag) {
    DragElement();
    SendToSurface(QEvent::MouseButtonPress, {-10, -10}, Qt::RightButton,
                  Qt::LeftButton | Qt::RightButton);
    SendToSurface(QEvent::MouseMove, {0, -20}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    EXPECT_EQ(Corner1(), (Point{-30, 10}));
    SendToSurface(QEvent::MouseButtonRelease, {0, -20}, Qt::RightButton, Qt::LeftButton);
    Release({0, -20});
}

// The window system delivers the second press of a quick pair as a press and then as a
// double-click: the double-click belongs to that press and is not a lost release.
TEST_F(HeldButtonWindowTest, ARealDoubleClickIsTwoClicks) {
    const QPoint at = InWindow({-30, 10});
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_FALSE(state->gesture.buttonDown());
    EXPECT_FALSE(state->elements[1].selected) << "toggled twice";
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(state->elements[1].selected);
}

// ---- Other boxes while the button is held ------------------------------------------------------

// Closing the window asks about unsaved changes: a close asked for while the button is held
// waits for the release.
TEST_F(HeldButtonWindowTest, ACloseWaitsForTheRelease) {
    Press({-30, 10}); // marks the document modified
    form->close();
    Settle();
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_TRUE(form->isVisible());
    Release({-30, 10});
    Settle();
    ASSERT_EQ(dialogs.Kinds(), QStringList{"QMessageBox"}); // rejected: Cancel
    EXPECT_TRUE(dialogs.seen[0].text.startsWith("You have not saved the file"));
    EXPECT_TRUE(form->isVisible());
}

// The window's own host, whose answer to a change fails once armed: a held command that fails.
class FailingRepaintHost : public WindowHost {
  public:
    using WindowHost::WindowHost;
    bool armed = false;
    void drawingChanged() override {
        if (armed) {
            armed = false;
            throw std::runtime_error("repaint failed");
        }
        WindowHost::drawingChanged();
    }
};

// A command run during the drag fails: the drag ends before the error box opens, and the
// step holds the drag and the command, named after the command.
TEST_F(HeldButtonWindowTest, AHeldCommandThatFailsEndsTheDragBeforeItsBox) {
    FailingRepaintHost failing(*form);
    Host* own = &state->host();
    state->attachHost(&failing);
    DragElement();
    bool heldWhileShown = true;
    dialogs.Then([&](QWidget* w) {
        heldWhileShown = state->gesture.buttonDown();
        qobject_cast<QDialog*>(w)->reject();
    });
    failing.armed = true;
    QTest::keyClick(form.get(), Qt::Key_Delete);
    EXPECT_EQ(dialogs.Texts(), QStringList{"repaint failed"});
    EXPECT_FALSE(heldWhileShown);
    EXPECT_FALSE(state->elements[1].used);
    Release({30, -60});
    form->activateWindow();
    Activate();
    EXPECT_EQ(UndoText(), "Undo Delete Elements");
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state->elements[1].used);
    EXPECT_EQ(Corner1(), kCornerAtRest);
    state->attachHost(own);
}

// ---- Export: the name's extension before the overwrite question --------------------------------

struct ExportRow {
    const char* what;
    int filter; // index in the dialog's list: PNG, SVG, PDF
    const char* typed;
    const char* existing; // the file the export would write, there before
    QMessageBox::StandardButton answer;
};
void PrintTo(const ExportRow& row, std::ostream* out) {
    *out << row.what;
}

class ExportOverwrite : public HeldButtonWindowTest,
                        public ::testing::WithParamInterface<ExportRow> {};

// A name typed without the extension is asked about under the name the export writes; only
// Yes replaces the file.
TEST_P(ExportOverwrite, AsksAboutTheFileTheExportWrites) {
    const ExportRow& row = GetParam();
    const std::string existing = dir / row.existing;
    TempDir::put(existing, "precious");
    const QString typed = QString::fromStdString(dir / row.typed);
    const int filter = row.filter;
    dialogs.Then([typed, filter](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // Chosen by the user in the list of types, then the name typed and Return pressed;
        // the dialog asks in its own loop, so it is accepted once this answer is over.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        types->setFocus();
        for (int n = 0; n < filter; ++n)
            QTest::keyClick(types, Qt::Key_Down);
        dialog->setDirectory(QFileInfo(typed).absolutePath());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(typed).fileName());
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    dialogs.Then(DialogDriver::Press(row.answer));
    // After No the file dialog is still open: it is then cancelled.
    commandOf(*form, "file.export")->trigger();
    Settle();
    ASSERT_GE(dialogs.seen.size(), 2u) << dialogs.Kinds().join(' ').toStdString();
    EXPECT_EQ(dialogs.seen[1].kind, "QMessageBox");
    EXPECT_EQ(dialogs.seen[1].text.toStdString(),
              std::string(row.existing) + " already exists.\nDo you want to replace it?");
    if (row.answer == QMessageBox::Yes)
        EXPECT_NE(TempDir::get(existing), "precious");
    else
        EXPECT_EQ(TempDir::get(existing), "precious");
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExportOverwrite,
    ::testing::Values(ExportRow{"PngNo", 0, "picture", "picture.png", QMessageBox::No},
                      ExportRow{"PngYes", 0, "picture", "picture.png", QMessageBox::Yes},
                      ExportRow{"SvgNo", 1, "picture", "picture.svg", QMessageBox::No},
                      ExportRow{"PdfNo", 2, "picture", "picture.pdf", QMessageBox::No},
                      // Another extension: the filter's is added after the dialog.
                      ExportRow{"OtherExtensionNo", 0, "picture.txt", "picture.txt.png",
                                QMessageBox::No},
                      ExportRow{"OtherExtensionYes", 0, "picture.txt", "picture.txt.png",
                                QMessageBox::Yes}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace

} // namespace cse
