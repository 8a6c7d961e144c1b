// The window's dialogs and its history panel, each built the first time it is needed, so
// that nothing of them (a file dialog scans its folder) is paid for before the window shows.
#include "app/MainWindow.h"

#include <QFileDialog>

#include "app/AboutDialog.h"
#include "app/GridSpacingDialog.h"
#include "app/HistoryPanel.h"
#include "app/LongNameDialog.h"
#include "app/MovePreciselyDialog.h"
#include "app/ProblemsParts.h"
#include "app/ShortcutsDialog.h"
#include "app/ZoomFactorDialog.h"
#include "editor/DocumentSession.h"
#include "editor/HistoryCommands.h"
#include "picture/BitmapExport.h"

namespace cse {

namespace {
// The Export dialog. A name typed without an extension gets the chosen filter's before the
// dialog asks whether to replace a file of that name, as Save As does with its one format:
// otherwise it would ask about "name" and the export then write over "name.png" unasked.
class ExportDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    void accept() override {
        setDefaultSuffix(exportSuffix(selectedNameFilter()));
        QFileDialog::accept();
    }
};

// The dialog in `slot`, made with `parent` the first time it is asked for.
template <class Dialog> Dialog* builtOnce(Dialog*& slot, QWidget* parent) {
    if (!slot) slot = new Dialog(parent);
    return slot;
}
} // namespace

HistoryPanel* MainWindow::historyPanel() {
    if (!builtHistoryPanel) {
        builtHistoryPanel = new HistoryPanel(this);
        builtHistoryPanel->hide();
        addDockWidget(Qt::RightDockWidgetArea, builtHistoryPanel);
        // With the Problems panel the two share one place beside the surface, a tab each.
        if (problemParts) tabifyDockWidget(problemParts->panel, builtHistoryPanel);
        builtHistoryPanel->hide();
        connect(builtHistoryPanel, &HistoryPanel::positionChosen, this, [this](int position) {
            guarded([&] { moveToHistoryPosition(state, position); });
        });
        connect(builtHistoryPanel, &HistoryPanel::closeAsked, this, [this] {
            if (action("view.history")->isChecked()) action("view.history")->trigger();
        });
    }
    return builtHistoryPanel;
}

// A file dialog built now starts where one built with the window would have started: in the
// editor's working folder at that time. Without a folder it would start in the last folder
// any other file dialog visited.
QFileDialog* MainWindow::buildFileDialog(bool save, QFileDialog* dialog) {
    if (!dialog) dialog = new QFileDialog(this, QString(), fileDialogFolder);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save dialog must accept a name that does not exist yet.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

QFileDialog* MainWindow::openDialog() {
    if (!builtOpenDialog) {
        builtOpenDialog = buildFileDialog(false);
        builtOpenDialog->setNameFilter("Halbrun cross section files (*.cs)");
    }
    return builtOpenDialog;
}

QFileDialog* MainWindow::saveDialog(QFileDialog*& built, const char* filter, const char* suffix) {
    if (!built) {
        built = buildFileDialog(true);
        built->setNameFilter(filter);
        built->setDefaultSuffix(suffix);
    }
    return built;
}

QFileDialog* MainWindow::saveAsDialog() {
    return saveDialog(builtSaveAsDialog, "Halbrun cross section file (*.cs)", "cs");
}

QFileDialog* MainWindow::saveAsBitmapDialog() {
    return saveDialog(builtSaveAsBitmapDialog, "Bitmap picture of Cross Section (*.bmp)", "bmp");
}

QFileDialog* MainWindow::exportDialog() {
    if (!builtExportDialog) {
        // The format follows the chosen filter; exportTarget gives the name its extension.
        builtExportDialog =
            buildFileDialog(true, new ExportDialog(this, QString(), fileDialogFolder));
        builtExportDialog->setWindowTitle("Export");
        builtExportDialog->setNameFilters(exportFilters());
    }
    return builtExportDialog;
}

AboutDialog* MainWindow::aboutDialog() {
    return builtOnce(builtAboutDialog, this);
}

LongNameDialog* MainWindow::longNameDialog() {
    return builtOnce(builtLongNameDialog, this);
}

GridSpacingDialog* MainWindow::gridSpacingDialog() {
    return builtOnce(builtGridSpacingDialog, this);
}

ZoomFactorDialog* MainWindow::zoomFactorDialog() {
    return builtOnce(builtZoomFactorDialog, this);
}

MovePreciselyDialog* MainWindow::movePreciselyDialog() {
    return builtOnce(builtMovePreciselyDialog, this);
}

ShortcutsDialog* MainWindow::shortcutsDialog() {
    return builtOnce(builtShortcutsDialog, this);
}

} // namespace cse
