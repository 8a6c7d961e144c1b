// The main window's own commands: the View switches, the tool bar rows, zoom, the about
// box and the picture export.
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "app/AboutDialog.h"
#include "app/DialogStyle.h"
#include "app/DrawingSurface.h"
#include "app/Glyphs.h"
#include "app/GridSpacingDialog.h"
#include "app/HistoryPanel.h"
#include "app/LongNameDialog.h"
#include "app/MovePreciselyDialog.h"
#include "app/WindowCommands.h"
#include "app/ShortcutsDialog.h"
#include "text/Text.h"
#include "app/WindowHost.h"
#include "app/ZoomFactorDialog.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "editor/MovePrecisely.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "picture/BitmapExport.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "picture/PictureExport.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "view/ViewTransform.h"
#include "view/Zoom.h"

namespace cse {

// ---- View switches and tool bar ---------------------------------------------------------

void MainWindow::toggleGrid() {
    state.program.settings.gridVisible = action("view.grid")->isChecked();
    repaintSurface();
    tellOtherWindows(SharedChange::ViewSwitches);
}

void MainWindow::toggleSnapToGrid() {
    // Nothing on screen changes: snapping acts on the next point resolved.
    state.program.settings.snapToGrid = action("view.snapToGrid")->isChecked();
    tellOtherWindows(SharedChange::ViewSwitches);
}

namespace {
// The editor's own key: VARNEL.INI is read by other tools and keeps only what they know.
const char* const kSnapToCornersKey = "view.snapToCorners";
} // namespace

void MainWindow::toggleSnapToCorners() {
    state.program.snapToCorners = action("view.snapToCorners")->isChecked();
    if (state.program.preferences) state.program.preferences->setFlag(kSnapToCornersKey, state.program.snapToCorners);
    tellOtherWindows(SharedChange::Preferences);
    tellIfPreferenceNotKept();
}

// Once a run: the choice holds, and the user knows it will not outlast the run.
void MainWindow::tellIfPreferenceNotKept() {
    if (!state.program.preferences || state.program.preferences->notKept().empty() || toldPreferencesNotKept) return;
    toldPreferencesNotKept = true;
    QMessageBox::warning(this, kAppTitle,
                         "The choice holds until the editor closes, but it could not be kept in " +
                             toQt(state.program.preferences->path()) + ": " + toQt(state.program.preferences->notKept()) + ".");
}

void MainWindow::applySnapToCornersPreference() {
    state.program.snapToCorners =
        state.program.preferences && state.program.preferences->flag(kSnapToCornersKey, false);
    action("view.snapToCorners")->setChecked(state.program.snapToCorners);
}

void MainWindow::toggleNumbering() {
    state.program.settings.numbering = action("view.numbering")->isChecked();
    repaintSurface();
    tellOtherWindows(SharedChange::ViewSwitches);
}

void MainWindow::toggleSideLabels() {
    state.program.settings.sideLabels = action("view.sideLabels")->isChecked();
    repaintSurface();
    tellOtherWindows(SharedChange::ViewSwitches);
}

void MainWindow::toggleWireframe() {
    state.program.settings.wireframe = action("view.wireframe")->isChecked();
    repaintSurface();
    tellOtherWindows(SharedChange::ViewSwitches);
}

void MainWindow::toggleToolBar() {
    const bool shown = action("view.buttonBar")->isChecked();
    toolBarPanel->setHidden(!shown);
    const int change = shown ? kButtonPanelHeight : -kButtonPanelHeight;
    setClientSize({width(), height() + change});
    state.program.settings.toolBar = shown;
    tellOtherWindows(SharedChange::ViewSwitches);
}

void MainWindow::changeGridSpacing() {
    gridSpacingDialog()->spacingEdit->setValue(state.program.settings.gridSpacing);
    gridSpacingDialog()->exec();
    gridSpacingDialog()->spacingEdit->interpretText();
    state.program.settings.gridSpacing = gridSpacingDialog()->spacingEdit->value();
    repaintSurface();
    tellOtherWindows(SharedChange::GridSpacing);
}

void MainWindow::showCounterClockwiseRow() {
    if (!action("toolBar.counterClockwise")->isChecked()) return;
    clockwiseRow->hide();
    counterClockwiseRow->show();
}

void MainWindow::showClockwiseRow() {
    if (!action("toolBar.clockwise")->isChecked()) return;
    counterClockwiseRow->hide();
    clockwiseRow->show();
}

void MainWindow::followDrawButton() {
    // The draw tool follows its button, so tool, cursor and button never disagree.
    setDrawTool(state, action("toolBar.drawElement")->isChecked());
}

void MainWindow::showAbout() {
    aboutDialog()->exec();
}

// ---- Move Precisely ---------------------------------------------------------------------

void MainWindow::movePrecisely() {
    const PreciseMove move = preciseMoveFor(state);
    if (move.kind == PreciseMoveKind::Nothing) {
        showPlainMessage(this, "Select the corners or elements to move first.");
        return;
    }
    MovePreciselyDialog* dialog = movePreciselyDialog();
    std::optional<Point> accepted;
    dialog->check = [&](const QString& x, const QString& y) -> std::optional<QString> {
        const auto read = readPreciseMove(move, fromQt(x), fromQt(y));
        if (const auto* message = std::get_if<std::string>(&read)) return toQt(*message);
        accepted = std::get<Point>(read);
        return std::nullopt;
    };
    const bool ok = dialog->ask(preciseMoveTitle(move.kind), move.start.x, move.start.y);
    dialog->check = nullptr;
    if (ok && accepted) cse::movePrecisely(state, *accepted);
}

// ---- Zoom -------------------------------------------------------------------------------

QSize MainWindow::frameExtra() const {
    return frameGeometry().size() - surface->size();
}

bool MainWindow::resetView(double factor) {
    if (!isVisible()) layOutNow();
    const QSize extra = frameExtra();
    if (!factorFits(factor, extra.width(), extra.height())) return false;
    const SurfaceSize wanted = surfaceForFactor(factor);
    // Width first: the bars may need another height in a window of another width.
    setClientSize({width() + wanted.width - surface->width(), height()});
    setClientSize({width(), height() + wanted.height - surface->height()});
    return true;
}

void MainWindow::setLastFactor(float factor) {
    state.lastFactor = factor;
    action("view.resetToLastFactor")->setText(QString::fromStdString(lastFactorCaption(factor)));
}

void MainWindow::resetWindow() {
    resetView(1.0);
}

void MainWindow::resetToLastFactor() {
    if (!resetView(state.lastFactor)) showPlainMessage(this, "Invalid factor value.");
}

void MainWindow::resetWindowToFactor() {
    // However the dialog closes, its text is taken.
    zoomFactorDialog()->exec();
    const std::optional<double> factor =
        textToFloat(zoomFactorDialog()->factorEdit->text().toStdString());
    if (!factor || !resetView(*factor)) {
        showPlainMessage(this, "Invalid factor value.");
        return;
    }
    setLastFactor(static_cast<float>(*factor));
}

void MainWindow::stepFactor(bool up) {
    const std::optional<int> factor = nextWholeFactor(surface->width(), up);
    // Up, the steps stop at the largest factor whose window the screen has room for: a
    // window larger than the screen shows only a part of the drawing, and would be kept.
    bool fits = bool(factor);
    if (fits && up && screen()) {
        if (!isVisible()) layOutNow();
        const QRect room = screen()->availableGeometry();
        const QSize extra = frameExtra();
        fits = stepFitsScreen(*factor, extra.width(), extra.height(), room.width(),
                              room.height());
    }
    if (!fits || !resetView(*factor)) {
        QApplication::beep();
        return;
    }
    setLastFactor(static_cast<float>(*factor));
}

// ---- Keys and the history panel -------------------------------------------------------

void MainWindow::editKeyboardShortcuts() {
    const QList<Command> commands = windowCommands();
    ShortcutsDialog* dialog = shortcutsDialog();
    dialog->load(commands, reservedKeys(menuBar()));
    if (dialog->exec() != QDialog::Accepted) return;
    const QList<KeyList> keys = dialog->chosenKeys();
    applyKeys(commands, keys);
    if (state.program.preferences) saveKeys(commands, keys, *state.program.preferences);
    tellOtherWindows(SharedChange::Keys);
    tellIfPreferenceNotKept();
}

bool MainWindow::historyPanelShown() const {
    return builtHistoryPanel && !builtHistoryPanel->isHidden();
}

int MainWindow::historyPanelShare() const {
    // The Problems panel, in the same place, adds the same.
    return historyPanelShown() || problemsPanelShown() ? width() - centralWidget()->width() : 0;
}

void MainWindow::setHistoryPanelShown(bool shown) {
    showHistoryPanel(shown);
    if (state.program.preferences) state.program.preferences->setFlag(kHistoryPanelPreference, shown);
    tellIfPreferenceNotKept();
}

// The panel takes its width beside the surface and the window grows by as much, so the
// surface keeps its size and the picture its scale; closing it gives the width back.
void MainWindow::showHistoryPanel(bool shown) {
    if (shown == historyPanelShown()) return;
    HistoryPanel* panel = historyPanel();
    layOutNow();
    const QSize before = surface->size();
    panel->setVisible(shown);
    if (shown) refreshHistoryPanel();
    layOutNow();
    setClientSize({width() + before.width() - surface->width(), height()});
    setClientSize({width(), height() + before.height() - surface->height()});
}

void MainWindow::refreshHistoryPanel() {
    if (historyPanelShown()) builtHistoryPanel->showListing(historyListing(state));
}

// ---- Export -----------------------------------------------------------------------------

void MainWindow::exportPictureAs() {
    if (exportDialog()->exec() != QDialog::Accepted || exportDialog()->selectedFiles().isEmpty())
        return;
    const QString chosen = exportDialog()->selectedFiles().first();
    const ExportTarget target = exportTarget(chosen, exportDialog()->selectedNameFilter());
    // A name with another extension gets the format's added here, after the dialog, which
    // never asked about the file of that name.
    const QFileInfo written(target.fileName);
    const QString question = written.fileName() + " already exists.\nDo you want to replace it?";
    if (target.fileName != chosen && (written.exists() || written.isSymLink()) &&
        !host->askYesNo(fromQt(question)))
        return;
    repaintSurface();
    // The picture as a plain screen shows it, and for the vector formats the same picture
    // redrawn: the same file on every screen.
    if (auto message = exportPicture(state, plainPicture(), target.fileName, target.format))
        QMessageBox::critical(this, kAppTitle, toQt(*message));
}

} // namespace cse
