#include "app/WindowHost.h"

#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/DialogStyle.h"
#include "app/DrawingSurface.h"
#include "app/Glyphs.h"
#include "app/LongNameDialog.h"
#include "app/MainWindow.h"
#include "app/StatusFields.h"
#include "text/Text.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "editor/Measurements.h"

namespace cse {

// The picture is drawn when the surface next paints, once for every notice of the event;
// the measurement is set now and shows in that same paint.
void WindowHost::drawingChanged() {
    if (!window.state.windowReady) return;
    window.statusFields->setMeasurement(toQt(measurementText(window.state)));
    window.refreshProblems();
    if (!window.isVisible()) {
        window.pictureStale = true;
        return;
    }
    window.surface->scheduleRepaint();
}
void WindowHost::formResize() {
    window.updateAfterResize();
}
void WindowHost::setStatusText(const std::string& text) {
    window.statusFields->setReadout(toQt(text));
}
void WindowHost::setWindowTitle(const std::string& title) {
    window.setWindowTitle(toQt(title));
}
void WindowHost::showMessage(const std::string& text) {
    showPlainMessage(&window, toQt(text));
}

Answer WindowHost::askYesNoCancel(const std::string& question) {
    // The prompt breaks its line with a carriage return alone.
    QString text = toQt(question);
    text.replace('\r', '\n');
    QMessageBox box(QMessageBox::Question, "Confirm", text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &window);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool WindowHost::askYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Warning, "Confirm", toQt(question),
                    QMessageBox::Yes | QMessageBox::No, &window);
    // A hurried Return or Escape must never overwrite.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool WindowHost::askReload(const std::string& question) {
    QMessageBox box(QMessageBox::Question, "Confirm", toQt(question), QMessageBox::NoButton,
                    &window);
    QPushButton* reload = box.addButton("Reload", QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton("Keep", QMessageBox::RejectRole);
    box.setDefaultButton(reload);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == reload;
}

std::optional<std::string> WindowHost::chooseOpenFile() {
    return choose(window.openDialog());
}
std::optional<std::string> WindowHost::chooseSaveFile() {
    return choose(window.saveAsDialog());
}

// A name the user leaves as it was keeps the bytes it was read with, whatever their
// encoding. Only an edited name is encoded anew, by fromQt: Latin-1 where every character
// fits, because the companion level editor reads names as 8-bit text, and UTF-8 otherwise.
std::string WindowHost::askLongName(const std::string& current) {
    const QString shown = toQt(current);
    const QString answer = window.longNameDialog()->ask(shown);
    return answer == shown ? current : fromQt(answer);
}

void WindowHost::hidePointer() {
    if (window.pointerHidden) return;
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    window.pointerHidden = true;
}

void WindowHost::showPointer() {
    if (!window.pointerHidden) return;
    QGuiApplication::restoreOverrideCursor();
    window.pointerHidden = false;
}

void WindowHost::movePointer(Point p) {
    QCursor::setPos(window.surface->mapToGlobal(QPoint(p.x, p.y)));
}

void WindowHost::xorRubberBand(Point a, Point b) {
    window.surface->xorOutline(a, b);
}

// The cross belongs to the whole main window, tool bar and status bar too; the widgets in it
// set no cursor of their own and so show the window's.
void WindowHost::setDrawCursor(bool on) {
    window.setCursor(on ? crossCursor() : QCursor(Qt::ArrowCursor));
}

// The dialog answers an absolute name, but as typed: "../x.cs" stays in it. Made normal, a
// name typed another way for the open file is still the open file when Save compares them.
std::optional<std::string> WindowHost::choose(QFileDialog* dialog) {
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return absoluteFileName(pathFromQt(dialog->selectedFiles().first()));
}

void WindowHost::setSnapMarker(std::optional<Point> target) {
    window.surface->setSnapMarker(target);
}

void WindowHost::showNotice(const std::string& text) {
    window.showNotice(toQt(text));
}

// Where the pointer is now, as a press there would find it: on a dense screen the model
// point of the device pixel under it.
std::optional<Point> WindowHost::pointerOnSurface() {
    const QPointF at = window.surface->mapFromGlobal(QPointF(QCursor::pos()));
    if (!window.surface->isVisible() || at.x() < 0 || at.y() < 0 ||
        at.x() >= window.surface->width() || at.y() >= window.surface->height())
        return std::nullopt;
    return modelUnderPointer(window.state.view, at.x(), at.y(), window.surface->pictureRatio());
}

} // namespace cse
