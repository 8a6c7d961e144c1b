#pragma once
#include <QMainWindow>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "commands/CommandWindow.h"
#include "editor/SharedChanges.h"
#include "exchange/DropTarget.h"
#include "exchange/ExportTarget.h"

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QActionGroup;
class QToolButton;

namespace cse {

struct CommandSpec;
class AboutDialog;
class GridSpacingDialog;
class HistoryPanel;
class ProblemsPanel;
struct ProblemsParts;
enum class ProblemFix;
struct Problem;
class ShortcutsDialog;
struct Command;
class LongNameDialog;
class MovePreciselyDialog;
class TransformDialog;
class ArrayDialog;
class StatusFields;
class PictureCache;
struct Settings;
class WindowHost;
class ZoomFactorDialog;
class DrawingSurface;
class EditorWindows;
struct DocumentSession;
struct LeftRecovery;
class RecoveryStore;

// The preference that keeps the history panel open ("1") or closed between runs.
inline constexpr const char* kHistoryPanelPreference = "view.historyPanel";
// The same for the Problems panel.
inline constexpr const char* kProblemsPanelPreference = "view.problemsPanel";

// The main window: the menus, the tool bar, the drawing surface and the status bar, bound
// to the editor's commands. It is the core's window (Host) through a small adapter. Its
// dialogs are built the first time they are needed and then live as long as it does.
class MainWindow : public QMainWindow, public CommandWindow {
    Q_OBJECT
  public:
    // Builds the window and runs its creation handler, which sizes it, applies the settings
    // and opens `commandLineFile` when there is one. The window is shown by the caller.
    MainWindow(DocumentSession& state, std::optional<QString> commandLineFile);
    ~MainWindow() override;

    // The repaint: the whole picture drawn afresh off screen and shown before returning.
    // While the window is hidden nothing could show it: it is drawn once as the window
    // shows instead, not at every resize of the start-up.
    void repaintSurface();
    // The picture at the surface's size in its own pixels, as a plain screen shows it: what
    // the exports write, whatever the screen's device pixel ratio.
    QImage plainPicture() const;
    // The resize handler, also run directly by the core after a file is written.
    void updateAfterResize();

    // Resizes the window so that the surface becomes Round(200 x factor) pixels wide and
    // 2 less high. False, changing nothing, for a factor that cannot be shown.
    bool resetView(double factor);
    void setLastFactor(float factor);

    // Commands that are not a one-line call of the core. The View switches run after their
    // menu item has inverted its check mark, and copy it into the settings.
    void toggleGrid() override;
    void toggleSnapToGrid() override;
    // View > Snap To Corners and its tool bar button: one action, its state kept in the
    // editor's preferences.
    void toggleSnapToCorners() override;
    // View > Keep Links While Dragging, kept in the editor's preferences.
    void toggleKeepLinksWhileDragging() override;
    // Edit > Select Next Corner Here: Alt+click's step through the corners stacked under
    // the pointer, by key; nothing while the pointer is off the surface.
    void selectNextCornerAtPointer() override;
    // Says once a run that a choice could not be kept in the preferences file.
    void tellIfPreferenceNotKept();
    void toggleNumbering() override;
    void toggleSideLabels() override;
    void toggleWireframe() override;
    // Shows or hides the tool bar after the check mark, growing or shrinking the window by
    // its height so that the surface keeps its size. The menu item inverts its check mark
    // before this runs; applySettings runs it with the check mark as the settings left it.
    void toggleToolBar() override;
    void changeGridSpacing() override;
    void showCounterClockwiseRow() override;
    void showClockwiseRow() override;
    void resetWindow() override;
    void resetWindowToFactor() override;
    void resetToLastFactor() override;
    // One factor step (Ctrl+= or Ctrl++ up, Ctrl+- down, Ctrl and the wheel over the surface):
    // the next whole factor that way, applied as Reset Window (Factor) applies a factor (the
    // window resized, the factor kept as the last one). Nothing but a beep where there is
    // none: below 1, or beyond the largest surface the window can have.
    void stepFactor(bool up) override;
    // Edit > Keyboard Shortcuts...: the keys chosen apply at once and are kept in the
    // preferences for the next start.
    void editKeyboardShortcuts() override;
    // View > History: shows or hides the panel, growing or shrinking the window by its width
    // so that the surface keeps its size, and keeps the choice for the next start.
    void setHistoryPanelShown(bool shown) override;
    // View > Problems: the same for the Problems panel, which shares the dock area with the
    // history panel (one tab each when both are open).
    void setProblemsPanelShown(bool shown) override;
    // Brings the Problems panel and its status field up to the drawing, once the panel has
    // been opened; before that, nothing.
    void refreshProblems();
    void showAbout() override;
    void saveAsBitmap() override;
    // File > Export: the picture as shown, as PNG, SVG or PDF, written safely.
    void exportPictureAs() override;
    // Edit > Move Precisely...: the dialog for the selection, then the move it accepted.
    void movePrecisely() override;
    // Edit > Transform...: the dialog, with what it would do drawn over the drawing while it
    // is open, then the transform it accepted. Edit > Array...: the dialog, then the copies.
    void askTransform() override;
    void askArray() override;
    void exitEditor() override;
    // File > New Window and File > Open In New Window...: another window of this editor, with
    // an empty drawing or the file chosen. Only a beep for a window on no list of windows.
    void openNewWindow() override;
    void openInNewWindow() override;
    // The list of windows this one is on (EditorWindows): New Window, View > Windows and Exit
    // work on it, and the window tells it when it has closed.
    void setWindowList(EditorWindows* list) { windowList = list; }
    EditorWindows* windows() const { return windowList; }
    // The unsaved-changes prompt of a close, alone: false to keep the window. Exit asks every
    // window with it before closing any, and the close then asks nothing more.
    bool askToClose();
    void closeAsked(bool asked) { closeAnswered = asked; }
    // Opens a file named on the command line or dropped for a new window, as start-up opens
    // one: through the unsaved-changes prompt, a file that cannot be read reported.
    void openCommandLineFile(const QString& file);
    // View > Windows, filled from the list each time it opens.
    void fillWindowsMenu();
    // Writes the settings file as a close does, with the window's place and size; what went
    // wrong when it could not.
    std::optional<std::string> writeSettings();
    // Loads a drawing left by a lost editor as a modified document, keeps it in this
    // editor's own recovery file before the old one goes, then opens `commandLineFile`
    // through the unsaved-changes prompt.
    void recoverDrawing(RecoveryStore& store, const LeftRecovery& left,
                        const std::optional<QString>& commandLineFile);
    // File > Recent Files, filled from the list each time it opens.
    void fillRecentMenu();
    // A short notice in the status bar.
    void showNotice(const QString& text);
    // The autosave indicator, at the status bar's right end: shown with the reason in its
    // tool tip while autosave cannot keep the drawing, hidden when nothing is wrong.
    void showAutosaveProblem(const std::optional<std::string>& problem);

    // The command with this id ("edit.paste", "toolBar.clockwise"; see
    // commands/CommandTable.h): the action its menu item, its tool bar button and its keys
    // run. Null for an unknown id.
    QAction* action(const QString& id) const override;
    // The draw tool follows its tool bar button, whatever put the button down or up.
    void followDrawButton() override;

    // The dialogs, each built the first time it is asked for and kept from then on, so that
    // every opening shows it as it was last left: its folder, filter, name and values.
    // Nothing of them is built before the window shows: a file dialog reads its folder and
    // the types of all the files in it as soon as it exists.
    QFileDialog* openDialog();
    QFileDialog* saveAsDialog();
    QFileDialog* saveAsBitmapDialog();
    QFileDialog* exportDialog();
    AboutDialog* aboutDialog();
    LongNameDialog* longNameDialog();
    GridSpacingDialog* gridSpacingDialog();
    ZoomFactorDialog* zoomFactorDialog();
    MovePreciselyDialog* movePreciselyDialog();
    TransformDialog* transformDialog();
    ArrayDialog* arrayDialog();
    ShortcutsDialog* shortcutsDialog();
    // The history panel, built the first time it is opened.
    HistoryPanel* historyPanel();
    bool historyPanelShown() const;
    // The Problems panel, built the first time it is opened, and its status field (the count
    // of problems), which shows from then on.
    ProblemsPanel* problemsPanel();
    bool problemsPanelShown() const;
    QToolButton* problemsField() const;
    // The commands the keys can be given to: every item of the menus and the tool bar that
    // has an objectName (see Shortcuts.h).
    QList<Command> windowCommands();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    friend class WindowHost;

    // The tool bar's height, and the surface panel's 1-pixel bevel and 5-pixel border on
    // every side of the surface.
    static constexpr int kButtonPanelHeight = 33;
    static constexpr int kBevel = 1;
    static constexpr int kBorder = 5;

    void buildMenus();
    void buildToolBar();
    void buildClientArea();
    QFileDialog* buildFileDialog(bool save, QFileDialog* dialog = nullptr);
    // A save dialog for one kind of file, built into `built` on first use.
    QFileDialog* saveDialog(QFileDialog*& built, const char* filter, const char* suffix);
    void buildRecentMenu(QMenu* fileMenu);
    QMenu* addKeysMenu(const char* title, const char* name);
    // The command of a row of the table: its action, kept under its id, bound to its handler.
    QAction* addCommand(const CommandSpec& spec);
    void runCommand(const CommandSpec& spec);
    // Its button on the tool bar, showing the action and running it.
    void addToolBarButton(const CommandSpec& spec, QAction* item);
    // Takes the keys in force as every command's defaults and applies the user's choices.
    // At start-up the window has the table's keys already: with no choices it does nothing.
    void setUpKeys(bool starting = false);
    void showHistoryPanel(bool shown);
    void refreshHistoryPanel();
    // The width the open history panel adds to the window; 0 when it is closed.
    int historyPanelShare() const;
    void openDropped(const DropTarget& target);
    // What another window changed of what all share (editor/SharedChanges.h), shown here.
    void followSharedChange(SharedChange change);
    // Tells the other windows of a shared change made here.
    void tellOtherWindows(SharedChange change);
    void buildWindowsMenu(QMenu* viewMenu);
    // One new window for each file; a window on no list says that only one file opens.
    void openInNewWindows(const QStringList& files);
    void startUp(const std::optional<QString>& commandLineFile);
    void applySettings();
    // The View switches' check marks as `set` has them, without running their commands.
    void showViewSwitches(const Settings& set);
    void applySnapToCornersPreference();
    void applyKeepLinksPreference();
    void placeWindow(int left, int top);
    QRect screenAreaFor(int left, int top) const;

    // Runs a command; an error it raises is shown in an error box and ends only that
    // command.
    template <class Command> void guarded(Command&& command) {
        try {
            command();
        } catch (const std::exception& error) {
            showError(error);
        }
        refreshHistoryItems();
        followFileName();
    }
    // Runs a command that may ask or open a dialog. While a mouse button is held on the
    // surface it is refused with a beep: the dialog would take the button's release. The
    // commands that resize the window from a key go this way too: the surface would change
    // its size under the held gesture.
    template <class Command> void guardedAsking(Command&& command) {
        if (refusedWhileButtonHeld()) return;
        guarded(std::forward<Command>(command));
    }
    bool refusedWhileButtonHeld();
    void showError(const std::exception& error);
    // Coming back to the window: the check of the open file on disk, which waits for the
    // release of a button held on the surface, like a close asked for meanwhile.
    void checkFileWhenButtonFree();
    void afterGesture();
    // Greys Undo and Redo when there is no step and names the step they would take.
    void refreshHistoryItems();
    // After a command that renamed the document (Save As of an untitled drawing, most of
    // all) the Problems panel follows the new name at once: whether its problems can be
    // hidden, and which of them are, depend on it.
    void followFileName();

    // Sets the client size; a hidden window is laid out at once so that the surface's
    // size, the scales and the picture follow as they do for a shown window.
    void setClientSize(QSize size);
    void layOutNow();
    // The size the window had when it was last laid out by layOutNow.
    QSize laidOutAt;
    // The layouts that wait for a new layout, laid out now; the others are left as they are.
    void settleLayouts();
    QSize frameExtra() const;

    DocumentSession& state;
    std::unique_ptr<WindowHost> host;
    // The picture's fonts and pre-drawn labels, kept from one repaint to the next.
    std::unique_ptr<PictureCache> pictureCache;
    // The commands' actions by id, and the tool bar's exclusive buttons.
    std::map<QString, QAction*> actions;
    QActionGroup* toolGroup = nullptr;
    // The parts the window's own code works with; tests find them by objectName.
    DrawingSurface* surface = nullptr;
    QFrame* surfacePanel = nullptr;
    QFrame* toolBarPanel = nullptr;
    QWidget* clockwiseRow = nullptr;
    QWidget* counterClockwiseRow = nullptr;
    // The status bar's read-out and measurement fields, and the autosave indicator.
    StatusFields* statusFields = nullptr;
    QLabel* autosaveIndicator = nullptr;
    QMenu* recentMenu = nullptr;
    QMenu* windowsMenu = nullptr;
    EditorWindows* windowList = nullptr;
    // The key this window listens to the shared notices with.
    int sharedKey = 0;
    // Exit has asked about this window's changes already.
    bool closeAnswered = false;
    // Showing what another window changed: nothing is told back.
    bool followingShared = false;
    // The outer size asked for by the settings file while the window frame was still
    // unknown; applied once the window manager has framed the window.
    std::optional<QSize> pendingOuterSize;
    // The place asked for by the settings file when only one edge was given, kept until
    // the window is shown so that it is centred at its shown size along the other axis.
    std::optional<QPoint> pendingPlace;
    bool pointerHidden = false;
    // Waiting for the release of a button held on the surface.
    bool fileCheckDue = false;
    bool closeDue = false;
    bool toldPreferencesNotKept = false;
    // A repaint was asked for while the window was hidden; it is made as the window shows.
    bool pictureStale = false;

    // The folder every file dialog starts in: the working folder when the window was built.
    QString fileDialogFolder;
    QFileDialog *builtOpenDialog = nullptr, *builtSaveAsDialog = nullptr,
                *builtSaveAsBitmapDialog = nullptr, *builtExportDialog = nullptr;
    AboutDialog* builtAboutDialog = nullptr;
    LongNameDialog* builtLongNameDialog = nullptr;
    GridSpacingDialog* builtGridSpacingDialog = nullptr;
    ZoomFactorDialog* builtZoomFactorDialog = nullptr;
    MovePreciselyDialog* builtMovePreciselyDialog = nullptr;
    TransformDialog* builtTransformDialog = nullptr;
    ArrayDialog* builtArrayDialog = nullptr;
    ShortcutsDialog* builtShortcutsDialog = nullptr;
    HistoryPanel* builtHistoryPanel = nullptr;
    // The Problems panel and what it follows, from the first time it is opened.
    std::unique_ptr<ProblemsParts> problemParts;
    void showProblemsPanel(bool shown);
    // The problem a row of the panel shows, if the row is one.
    std::optional<Problem> problemInRow(int row) const;
    void chooseProblem(int row);
    void fixProblem(int row, ProblemFix fix);
    void hideProblem(int row, bool hide);
};

} // namespace cse
