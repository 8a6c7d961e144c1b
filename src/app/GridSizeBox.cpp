/*
 * Builds a small fixed box with a spin field from 0 to 50 and an OK button that accepts it. The
 * box applies nothing itself: the caller fills the field before and reads it after.
 */
#include "app/GridSizeBox.h"

#include <QPushButton>
#include <QSpinBox>

#include "view/DialogStyle.h"

TGridSizeBox::TGridSizeBox(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(this, "Grid Size", {176, 41}, 11);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setGeometry(8, 8, 73, 22);
    SpinEdit1->setRange(0, 50);
    SpinEdit1->setSingleStep(1);
    SpinEdit1->setValue(0);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setGeometry(88, 8, 81, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TGridSizeBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}
