/*
 * Runs a small modal form and puts a caller-supplied test between its OK button and closing. ask
 * fills the fields and blocks in exec; an OK click goes to accept, which hands the raw texts to
 * `check` and closes only if no message comes back.
 */
#include "app/MovePreciselyDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogStyle.h"

namespace cse {

MovePreciselyDialog::MovePreciselyDialog(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this, "Move Selection By", {184, 72}, 11);
    auto* xLabel = new QLabel("&X:", this);
    xLabel->setGeometry(8, 8, 16, 25);
    xEdit = new QLineEdit(this);
    xEdit->setGeometry(24, 8, 64, 25);
    xLabel->setBuddy(xEdit);
    auto* yLabel = new QLabel("&Y:", this);
    yLabel->setGeometry(96, 8, 16, 25);
    yEdit = new QLineEdit(this);
    yEdit->setGeometry(112, 8, 64, 25);
    yLabel->setBuddy(yEdit);
    okButton = new QPushButton("OK", this);
    okButton->setGeometry(8, 40, 81, 25);
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setGeometry(95, 40, 81, 25);
    // Connected to the override here, not to QDialog's own accept, so OK can't get past `check`.
    connect(okButton, &QPushButton::clicked, this, &MovePreciselyDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(xEdit, yEdit);
    setTabOrder(yEdit, okButton);
    setTabOrder(okButton, cancelButton);
}

bool MovePreciselyDialog::ask(const QString& title, int x, int y) {
    setWindowTitle(title);
    xEdit->setText(QString::number(x));
    yEdit->setText(QString::number(y));
    return exec() == QDialog::Accepted;
}

void MovePreciselyDialog::accept() {
    // An empty `check` means no test: whatever was typed is accepted, numbers or not.
    if (check) {
        if (const std::optional<QString> refused = check(xEdit->text(), yEdit->text())) {
            showPlainMessage(this, *refused);
            xEdit->setFocus();
            xEdit->selectAll();
            return;
        }
    }
    // The base version is what ends exec with Accepted.
    QDialog::accept();
}

void MovePreciselyDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(this);
    xEdit->setFocus();
    xEdit->selectAll();
}

} // namespace cse
