/*
 * Asks for a level's long name in a modal box with one edit field. ask() fills and selects the
 * field, waits, and returns its text without looking at how the box was closed.
 */
#include "app/LongNameDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/DialogStyle.h"

namespace cse {

LongNameDialog::LongNameDialog(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this, "Level Long Name", {352, 41}, 11);
    nameEdit = new QLineEdit(this);
    nameEdit->setGeometry(8, 8, 249, 25);
    okButton = new QPushButton("OK", this);
    okButton->setGeometry(264, 8, 81, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &LongNameDialog::acceptName);
}

void LongNameDialog::acceptName() {
    accept();
}

QString LongNameDialog::ask(const QString& current) {
    nameEdit->setText(current);
    nameEdit->selectAll();
    nameEdit->setFocus();
    // The result code is dropped on purpose: Escape and the close button count as an answer too.
    exec();
    return nameEdit->text();
}

void LongNameDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(this);
}

} // namespace cse
