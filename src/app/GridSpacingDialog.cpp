#include "app/GridSpacingDialog.h"

#include <QPushButton>
#include <QSpinBox>

#include "app/DialogStyle.h"

GridSpacingDialog::GridSpacingDialog(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this, "Grid Size", {176, 41}, 11);
    spacingEdit = new QSpinBox(this);
    spacingEdit->setGeometry(8, 8, 73, 22);
    spacingEdit->setRange(0, 50);
    spacingEdit->setSingleStep(1);
    spacingEdit->setValue(0);
    okButton = new QPushButton("OK", this);
    okButton->setGeometry(88, 8, 81, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void GridSpacingDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(this);
}
