#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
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
#include <algorithm>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/AboutDialog.h"
#include "app/DialogStyle.h"
#include "app/DrawingSurface.h"
#include "app/EditorWindows.h"
#include "app/Glyphs.h"
#include "app/GridSpacingDialog.h"
#include "app/LongNameDialog.h"
#include "app/ProblemsParts.h"
#include "app/StatusFields.h"
#include "text/Text.h"
#include "app/WindowHost.h"
#include "app/ZoomFactorDialog.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "editor/Measurements.h"
#include "editor/NewElements.h"
#include "lifecycle/AutosaveTimer.h"
#include "picture/BitmapExport.h"
#include "recovery/RecoveryStore.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "view/ViewTransform.h"
#include "view/Zoom.h"

namespace cse {

namespace {
// Drawn for the device pixels the surface covers, so a dense screen shows it sharp; none for
// a surface of no pixels, which keeps the picture it has.
QImage drawnPicture(const DocumentSession& state, DrawingSurface& surface, PictureCache& cache) {
    QImage backBuffer = surface.takeCanvas();
    if (!backBuffer.isNull()) paintCrossSection(state, backBuffer, cache, surface.partToDraw());
    return backBuffer;
}

// The size the last window of the program ended its start-up with. A new window starts there:
// with the same settings it is the size start-up gives it again, so that measuring the window
// once at that size confirms it, instead of laying it out at every step from another size.
QSize startSize(364, 390);
} // namespace

MainWindow::MainWindow(DocumentSession& state, std::optional<QString> commandLineFile)
    : state(state), host(std::make_unique<WindowHost>(*this)),
      pictureCache(std::make_unique<PictureCache>()) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    setFont(font);
    buildClientArea();
    buildToolBar();
    buildMenus();
    // A file dropped on the window opens as File > Open would open it.
    setAcceptDrops(true);
    fileDialogFolder = QDir::currentPath();
    resize(startSize);
    state.attachHost(host.get());
    startUp(commandLineFile);
}

MainWindow::~MainWindow() {
    // The surface outlives this body: nothing it notices while the window is taken down
    // (the window hides) may reach the half-destroyed window.
    qApp->removeEventFilter(surface);
    disconnect(surface, nullptr, this, nullptr);
    host->showPointer();
    state.program.shared.stopListening(sharedKey);
    state.attachHost(nullptr);
}

// ---- Start-up, resize and close ---------------------------------------------------------

void MainWindow::startUp(const std::optional<QString>& commandLineFile) {
    state.windowReady = true;
    setWindowTitle(kAppTitle);
    applySettings();
    startSize = size();
    applySnapToCornersPreference();
    applyKeepLinksPreference();
    setUpKeys(true);
    setLastFactor(state.lastFactor);
    sharedKey = state.program.shared.listen([this](SharedChange change) { followSharedChange(change); });
    // A file that cannot be read is reported by the reader; start-up goes on regardless.
    if (commandLineFile) guarded([&] { openNamedDocument(state, pathFromQt(*commandLineFile)); });
    connect(surface, &DrawingSurface::gestureEnded, this, [this] { refreshHistoryItems(); });
    // Run once the release, with everything it does, is over.
    connect(surface, &DrawingSurface::gestureEnded, this, [this] { afterGesture(); },
            Qt::QueuedConnection);
    connect(surface, &DrawingSurface::pictureOutdated, this, [this] { repaintSurface(); },
            Qt::QueuedConnection);
    // The scheduled picture, drawn as the surface paints (or inverts a band) next. An error
    // is shown once the paint is over: no box may open inside it.
    connect(surface, &DrawingSurface::pictureWanted, this, [this] {
        try {
            QImage picture = drawnPicture(state, *surface, *pictureCache);
            if (!picture.isNull()) surface->setPicture(picture);
        } catch (const std::exception& error) {
            QMetaObject::invokeMethod(
                this,
                [this, what = std::string(error.what())] { showError(std::runtime_error(what)); },
                Qt::QueuedConnection);
        }
    });
    connect(surface, &DrawingSurface::factorStepAsked, this,
            [this](bool up) { guardedAsking([&] { stepFactor(up); }); });
    // The history panel as it was left, opened once the window has its size.
    if (state.program.preferences && state.program.preferences->flag(kHistoryPanelPreference, false)) {
        action("view.history")->setChecked(true);
        showHistoryPanel(true);
    }
    if (state.program.preferences && state.program.preferences->flag(kProblemsPanelPreference, false)) {
        action("view.problems")->setChecked(true);
        showProblemsPanel(true);
    }
    refreshHistoryItems();
}

bool MainWindow::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    if (pendingPlace && isVisible() && e->type() == QEvent::Show) {
        const QPoint place = *pendingPlace;
        pendingPlace.reset();
        placeWindow(place.x(), place.y());
    }
    // Coming back to the editor is when a change by another program is noticed.
    if (e->type() == QEvent::WindowActivate && state.windowReady) checkFileWhenButtonFree();
    // The frame becomes known at some event after the window is shown; which one depends
    // on the window system.
    if (pendingOuterSize && isVisible()) {
        const QSize frame = frameGeometry().size() - size();
        if (!frame.isNull()) {
            const QSize outer = *pendingOuterSize;
            pendingOuterSize.reset();
            // The file's width is the window's without the history panel.
            setClientSize({outer.width() > 0
                               ? outer.width() - frame.width() + historyPanelShare()
                               : width(),
                           outer.height() > 0 ? outer.height() - frame.height() : height()});
        }
    }
    return result;
}

// The question is asked after the activation has been handled, never inside it, and not
// while a button is held on the surface: coming back by pressing on the drawing would have
// the box take the release and leave the gesture open. Then it waits for the release.
void MainWindow::checkFileWhenButtonFree() {
    fileCheckDue = true;
    QMetaObject::invokeMethod(this, [this] { afterGesture(); }, Qt::QueuedConnection);
}

void MainWindow::afterGesture() {
    if (fileCheckDue) {
        fileCheckDue = false;
        guarded([&] {
            if (!checkFileOnDisk(state)) fileCheckDue = true;
        });
    }
    if (closeDue && !state.gesture.buttonDown()) {
        closeDue = false;
        close();
    }
}

void MainWindow::layOutNow() {
    laidOutAt = size();
    for (QWidget* w :
         {static_cast<QWidget*>(this), centralWidget(), static_cast<QWidget*>(surfacePanel)}) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void MainWindow::settleLayouts() {
    // A layout that is up to date has placed its widgets by now, as its widget got the
    // resize; only one that waits for its turn (a bar shown or hidden) is done here.
    for (QWidget* w :
         {static_cast<QWidget*>(this), centralWidget(), static_cast<QWidget*>(surfacePanel)})
        if (QLayout* layout = w->layout()) layout->activate();
}

void MainWindow::setClientSize(QSize size) {
    if (size == this->size()) return;
    resize(size);
    // A shown window has run its resize handler by now; a hidden one gets no resize event
    // until it is shown.
    if (!isVisible()) {
        layOutNow();
        updateAfterResize();
    }
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A bar shown or hidden just before has only asked for a new layout: settle it now, so
    // that the scales come from the surface's new size.
    settleLayouts();
    guarded([&] { updateAfterResize(); });
}

// The show event comes before the window is mapped: its first paint shows this picture.
void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!pictureStale) return;
    pictureStale = false;
    guarded([&] { repaintSurface(); });
}

void MainWindow::updateAfterResize() {
    state.document.recount();
    if (!state.windowReady) return;
    updateScales(state.view, surface->width(), surface->height());
    repaintSurface();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The unsaved-changes prompt would take the release of a button held on the surface:
    // the close waits for it.
    if (state.gesture.buttonDown()) {
        closeDue = true;
        e->ignore();
        return;
    }
    bool mayClose = true;
    if (!closeAnswered) {
        try {
            mayClose = confirmClose(state);
        } catch (const std::exception& error) {
            // The close is abandoned, and the settings are left as they are.
            QMessageBox::critical(this, kAppTitle, toQt(error.what()));
            e->ignore();
            return;
        }
    }
    closeAnswered = false;
    // Said, but the window still closes as the prompt decided: a settings file that cannot
    // be written must not keep the editor open for ever.
    if (const auto trouble = writeSettings())
        QMessageBox::critical(this, kAppTitle, toQt(*trouble));
    if (mayClose) {
        host->showPointer();
        e->accept();
        if (windowList) windowList->closed(*this);
    } else {
        e->ignore();
    }
}

void MainWindow::exitEditor() {
    if (windowList)
        windowList->exitAll(*this);
    else
        close();
}

bool MainWindow::askToClose() {
    if (refusedWhileButtonHeld()) return false;
    try {
        return confirmClose(state);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, kAppTitle, toQt(error.what()));
        return false;
    }
}

void MainWindow::recoverDrawing(RecoveryStore& store, const LeftRecovery& left,
                                const std::optional<QString>& commandLineFile) {
    guarded([&] {
        if (auto text = store.readLeft(left)) {
            // A damaged drawing is read as far as it goes, with the reader's messages.
            restoreRecovered(state, *text, left.info);
            // The old set goes only once this editor keeps the drawing itself.
            if (state.autosave) {
                state.autosave->takeOver(left);
                state.autosave->writeNow(std::chrono::steady_clock::now(),
                                         state.document.currentText(),
                                         recoveryInfo(state, std::time(nullptr)));
            }
        } else {
            state.host().showMessage("The recovery file could not be read.");
        }
    });
    if (commandLineFile)
        guarded([&] { openNamedDocument(state, pathFromQt(*commandLineFile)); });
}

void MainWindow::showNotice(const QString& text) {
    statusBar()->showMessage(text, 10000);
}

void MainWindow::showAutosaveProblem(const std::optional<std::string>& problem) {
    const QString tip = problem ? autosaveProblemTip(*problem) : QString();
    statusFields->showIndicator(bool(problem), tip);
}

// ---- The picture ------------------------------------------------------------------------

void MainWindow::repaintSurface() {
    if (!state.windowReady) return;
    // At once, for the window's own changes (the View switches, a resize, the show); the
    // core's notices are scheduled instead (WindowHost::drawingChanged).
    statusFields->setMeasurement(toQt(measurementText(state)));
    if (!isVisible()) {
        pictureStale = true;
        return;
    }
    QImage picture = drawnPicture(state, *surface, *pictureCache);
    if (!picture.isNull()) surface->showPicture(picture);
}

QImage MainWindow::plainPicture() const {
    QImage picture(surface->size(), QImage::Format_RGB32);
    if (!picture.isNull()) paintCrossSection(state, picture);
    return picture;
}

void MainWindow::saveAsBitmap() {
    if (saveAsBitmapDialog()->exec() != QDialog::Accepted ||
        saveAsBitmapDialog()->selectedFiles().isEmpty())
        return;
    const QString fileName = saveAsBitmapDialog()->selectedFiles().first();
    repaintSurface();
    // The picture as a plain screen shows it, whatever this screen's ratio: the same bytes
    // on every screen.
    if (const auto reason = writeBitmap24(plainPicture(), fileName))
        QMessageBox::critical(this, kAppTitle, bitmapFailedMessage(fileName, *reason));
}

bool MainWindow::refusedWhileButtonHeld() {
    if (!state.gesture.buttonDown()) return false;
    QApplication::beep();
    return true;
}

void MainWindow::showError(const std::exception& error) {
    // A command run while the button is held failed: its gesture ends before the box opens,
    // so the box cannot leave it open.
    surface->endHeldGesture();
    QMessageBox::critical(this, kAppTitle, toQt(error.what()));
}

} // namespace cse
