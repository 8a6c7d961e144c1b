/*
 * Builds the grid spacing box and the forgiving number field in it. The field lets any text be
 * typed, turns it into a value in range through valueFromText, and rewrites the text from that
 * value in fixup and on leaving the field.
 */
#include "app/GridSpacingDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/DialogStyle.h"

namespace cse {

GridSpacingDialog::GridSpacingDialog(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this, "Grid Size", {176, 41}, 11);
    spacingEdit = new SpacingSpinBox(this);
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

QValidator::State SpacingSpinBox::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

int SpacingSpinBox::valueFromText(const QString& text) const {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Text that is no integer counts as 0, or as the minimum where that is higher.
    if (!ok) return std::max(minimum(), 0);
    // Clamped while still 64 bits wide, so a number too big for int cannot wrap: 5000000000 gives
    // 50, -3 gives 0.
    return static_cast<int>(std::clamp<qlonglong>(value, minimum(), maximum()));
}

void SpacingSpinBox::fixup(QString& text) const {
    text = textFromValue(valueFromText(text));
}

void SpacingSpinBox::focusOutEvent(QFocusEvent* e) {
    interpretText();
    // interpretText leaves the text alone when the value did not change ("99" after 50).
    lineEdit()->setText(textFromValue(value()));
    QSpinBox::focusOutEvent(e);
}

} // namespace cse
