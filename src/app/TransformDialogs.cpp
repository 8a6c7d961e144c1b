/*
 * Builds the typed-value dialogs for transforming and arraying on a shared base, which gives the
 * modal run, the check before closing, the placing and the button row. The two dialogs add their
 * fields and hand the texts over unparsed, leaving the numbers to be read by the caller. A caller
 * sets check, then calls ask. In the transform dialog each edit, the pivot's included, is also
 * passed on through the changed signal.
 */
#include "app/TransformDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/DialogStyle.h"
#include "text/Text.h"

namespace cse {

namespace {
QLineEdit* numberField(QWidget* parent, const char* text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setFixedWidth(64);
    return edit;
}
} // namespace

PivotBox::PivotBox(QWidget* parent) : QGroupBox("Pivot", parent) {
    originButton = new QRadioButton("O&rigin", this);
    anchorButton = new QRadioButton("A&nchor corner", this);
    pointButton = new QRadioButton("&Point:", this);
    centreButton = new QRadioButton("&Centre of the selection", this);
    xEdit = numberField(this, "0");
    yEdit = numberField(this, "0");
    centreButton->setChecked(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(centreButton, 0, 0, 1, 4);
    grid->addWidget(anchorButton, 1, 0, 1, 4);
    grid->addWidget(originButton, 2, 0, 1, 4);
    grid->addWidget(pointButton, 3, 0);
    grid->addWidget(new QLabel("X", this), 3, 1);
    grid->addWidget(xEdit, 3, 2);
    grid->addWidget(new QLabel("Y", this), 3, 3);
    grid->addWidget(yEdit, 3, 4);
    // Only the Point choice takes typed coordinates, so the two fields are enabled with it; they
    // keep their text while disabled.
    auto follow = [this] {
        xEdit->setEnabled(pointButton->isChecked());
        yEdit->setEnabled(pointButton->isChecked());
        emit changed();
    };
    for (QRadioButton* b : {originButton, anchorButton, pointButton, centreButton})
        connect(b, &QRadioButton::toggled, this, [follow](bool on) {
            // Switching from Centre to Origin toggles two buttons, one off and one on; reacting to
            // the on signal alone gives one change instead of two.
            if (on) follow();
        });
    connect(xEdit, &QLineEdit::textChanged, this, &PivotBox::changed);
    connect(yEdit, &QLineEdit::textChanged, this, &PivotBox::changed);
    // Centre was checked before the connections existed, so it takes this call to disable the
    // fields at the start.
    follow();
}

PivotKind PivotBox::kind() const {
    if (originButton->isChecked()) return PivotKind::Origin;
    if (anchorButton->isChecked()) return PivotKind::Anchor;
    if (pointButton->isChecked()) return PivotKind::TypedPoint;
    return PivotKind::Centre;
}

// Blocks in its own event loop until the dialog closes; false when it was cancelled.
bool TypedDialog::ask() {
    return exec() == QDialog::Accepted;
}

// A refusal shows its message and returns before QDialog::accept, so the dialog stays open with
// the typed values and the first field selected for retyping. With no check set it closes at once.
void TypedDialog::accept() {
    if (check) {
        if (const std::optional<QString> refused = check()) {
            showPlainMessage(this, *refused);
            if (firstField) {
                firstField->setFocus();
                firstField->selectAll();
            }
            return;
        }
    }
    QDialog::accept();
}

void TypedDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Beside the window, so that what it shows over the drawing stays in view; in the middle
    // of the screen where there is no room.
    centreOnScreen(this);
    // Moves only if the whole frame fits: a window 1000 wide at x 0 has its right edge at 999, so
    // the dialog goes to x 1007; if it would pass the screen's available area, the centring above
    // stands.
    if (QWidget* owner = parentWidget(); owner && screen()) {
        const QRect room = screen()->availableGeometry();
        const QRect window = owner->window()->frameGeometry();
        const QPoint beside(window.right() + 8, window.top());
        if (room.contains(QRect(beside, frameGeometry().size()))) move(beside);
    }
    if (firstField) {
        firstField->setFocus();
        firstField->selectAll();
    }
}

// The row has no parent yet: the layout it is added to takes it over, so the caller must add it.
QLayout* TypedDialog::buttonRow() {
    okButton = new QPushButton("OK", this);
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    connect(okButton, &QPushButton::clicked, this, &TypedDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    return row;
}

TransformDialog::TransformDialog(QWidget* parent) : TypedDialog(parent) {
    makeFixedDialog(this, "Transform", {1, 1}, 11);
    angleEdit = numberField(this, "0");
    scaleXEdit = numberField(this, "1");
    scaleYEdit = numberField(this, "1");
    pivot = new PivotBox(this);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName("transformStatus");
    auto* fields = new QFormLayout;
    fields->addRow("&Angle (degrees, clockwise):", angleEdit);
    fields->addRow("Scale &X:", scaleXEdit);
    fields->addRow("Scale &Y:", scaleYEdit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(pivot);
    all->addWidget(statusLabel);
    all->addLayout(buttonRow());
    // The dialog keeps to its layout's size hint, so it is resized with the status text.
    all->setSizeConstraint(QLayout::SetFixedSize);
    firstField = angleEdit;
    for (QLineEdit* e : {angleEdit, scaleXEdit, scaleYEdit})
        connect(e, &QLineEdit::textChanged, this, &TypedDialog::changed);
    connect(pivot, &PivotBox::changed, this, &TypedDialog::changed);
}

// The pivot coordinates are sent even while their fields are disabled; the kind goes along to tell
// which pivot is meant.
TransformTexts TransformDialog::texts() const {
    return {fromQt(angleEdit->text()), fromQt(scaleXEdit->text()), fromQt(scaleYEdit->text()),
            fromQt(pivot->xEdit->text()), fromQt(pivot->yEdit->text()), pivot->kind()};
}

void TransformDialog::setStatus(const QString& text) {
    statusLabel->setText(text);
}

// No field here is connected to changed, so edits are seen only when texts is called.
ArrayDialog::ArrayDialog(QWidget* parent) : TypedDialog(parent) {
    makeFixedDialog(this, "Array", {1, 1}, 11);
    countEdit = numberField(this, "3");
    offsetXEdit = numberField(this, "10");
    offsetYEdit = numberField(this, "0");
    angleEdit = numberField(this, "0");
    pivot = new PivotBox(this);
    linkTouchingBox = new QCheckBox("&Link touching sides", this);
    linkTouchingBox->setChecked(true);
    auto* fields = new QFormLayout;
    fields->addRow("Cop&ies:", countEdit);
    fields->addRow("Offset &X:", offsetXEdit);
    fields->addRow("Offset &Y:", offsetYEdit);
    fields->addRow("&Angle (degrees, clockwise):", angleEdit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(pivot);
    all->addWidget(linkTouchingBox);
    all->addLayout(buttonRow());
    all->setSizeConstraint(QLayout::SetFixedSize);
    firstField = countEdit;
}

ArrayTexts ArrayDialog::texts() const {
    // Given by position, so the order must match that of ArrayTexts.
    return {fromQt(countEdit->text()),   fromQt(offsetXEdit->text()),
            fromQt(offsetYEdit->text()), fromQt(angleEdit->text()),
            fromQt(pivot->xEdit->text()), fromQt(pivot->yEdit->text()),
            pivot->kind(),               linkTouchingBox->isChecked()};
}

} // namespace cse
