/*
 * Asks for one line of text in a modal dialog; Ask fills the box, blocks in exec and reads the box
 * afterwards.
 */
#include "app/NameForm.h"

#include <QLineEdit>
#include <QPushButton>

#include "view/DialogStyle.h"

TNameForm::TNameForm(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(this, "Level Long Name", {352, 41}, 11);
    EditText = new QLineEdit(this);
    EditText->setGeometry(8, 8, 249, 25);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setGeometry(264, 8, 81, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TNameForm::BitBtn1Click);
}

void TNameForm::BitBtn1Click() {
    accept();
}

QString TNameForm::Ask(const QString& current) {
    EditText->setText(current);
    EditText->selectAll();
    EditText->setFocus();
    // The result is dropped on purpose: Escape gives back the edited text just as OK does, not
    // `current`.
    exec();
    return EditText->text();
}

void TNameForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}
