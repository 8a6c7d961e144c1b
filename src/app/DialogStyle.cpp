#include "app/DialogStyle.h"

#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QScreen>

#include "editor/DocumentSession.h"

namespace cse {

void makeFixedDialog(QDialog* dialog, const char* caption, QSize client, int fontPixels) {
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(client);
    dialog->setModal(true);
    QFont font("MS Sans Serif");
    font.setPixelSize(fontPixels);
    dialog->setFont(font);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void showPlainMessage(QWidget* parent, const QString& text) {
    // The core's messages break their lines with a carriage return alone, which not every
    // widget style shows as a line break.
    QString shown = text;
    shown.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, shown, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace cse
