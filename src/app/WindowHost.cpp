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
#include "app/Text.h"

void WindowHost::repaint() {
    window.repaintSurface();
}
void WindowHost::formResize() {
    window.updateAfterResize();
}
void WindowHost::setStatusText(const std::string& text) {
    window.statusLabel->setText(toQt(text));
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
    return choose(window.openDialog);
}
std::optional<std::string> WindowHost::chooseSaveFile() {
    return choose(window.saveAsDialog);
}

std::string WindowHost::askLongName(const std::string& current) {
    return fromQt(window.longNameDialog->ask(toQt(current)));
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

void WindowHost::setDrawCursor(bool on) {
    window.surface->setCursor(on ? crossCursor() : QCursor(Qt::ArrowCursor));
}

std::optional<std::string> WindowHost::choose(QFileDialog* dialog) {
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return pathFromQt(dialog->selectedFiles().first());
}
