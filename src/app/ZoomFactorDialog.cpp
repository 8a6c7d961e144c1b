/*
 * Steps a number in an edit box by up and down buttons, inside a small fixed dialog. A click reads
 * the box, checks the range, asks the handler and only then moves the position and overwrites the
 * box. The dialog's handler thus runs while position() is still the old one, and the text it
 * writes is replaced once it returns true.
 */
#include "app/ZoomFactorDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DialogStyle.h"
#include "view/Zoom.h"

namespace cse {

UpDownControl::UpDownControl(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy(buddy), min(min), max(max), current(min) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    upButton = new QToolButton(this);
    downButton = new QToolButton(this);
    upButton->setArrowType(Qt::UpArrow);
    downButton->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {upButton, downButton}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Clicking an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(upButton, &QToolButton::clicked, this, [this] { click(+1); });
    connect(downButton, &QToolButton::clicked, this, [this] { click(-1); });
}

// Clamps silently and leaves the box alone; the caller sets the text itself, as startUp does.
void UpDownControl::setPosition(int p) {
    current = std::clamp(p, min, max);
}

// With a range of 1 to 10, "1.5" or "11" leaves the position as it was, and the step starts from
// there.
void UpDownControl::readBuddy() {
    bool ok = false;
    const int value = buddy->text().trimmed().toInt(&ok);
    if (ok && value >= min && value <= max) current = value;
}

void UpDownControl::click(int direction) {
    readBuddy();
    const int target = current + direction;
    if (target < min || target > max) return;
    // A refusal leaves the box alone, but the position keeps what readBuddy took from it.
    if (onChanging && !onChanging()) return;
    current = target;
    buddy->setText(QString::number(current));
}

ZoomFactorDialog::ZoomFactorDialog(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this, "Factor", {176, 41}, 11);
    okButton = new QPushButton("OK", this);
    okButton->setGeometry(88, 8, 81, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    factorEdit = new QLineEdit("0", this);
    factorEdit->setGeometry(8, 8, 57, 25);
    factorUpDown = new UpDownControl(factorEdit, 1, 10, this);
    factorUpDown->setGeometry(65, 8, 15, 25);
    factorUpDown->onChanging = [this] { return factorStepRequested(); };
    setTabOrder(okButton, factorEdit);
    startUp();
}

void ZoomFactorDialog::startUp() {
    factorEdit->setText("1");
    factorUpDown->setPosition(1);
    lastUpDownPosition = factorUpDown->position();
}

bool ZoomFactorDialog::factorStepRequested() {
    const std::optional<double> read = textToFloat(factorEdit->text().toStdString());
    if (read) {
        float value = static_cast<float>(*read);
        // The direction of the previous step, not of this one: the position has not moved
        // yet. The control then writes its own position over this text.
        const int step = factorUpDown->position() - lastUpDownPosition < 0 ? -1 : 1;
        // On a first up click from "1", both positions are 1, and a difference of 0 counts as up:
        // the box gets 1.5, then click() puts 2 there.
        value += step * 0.5f;
        factorEdit->setText(QString::fromStdString(floatText(value)));
    } else {
        showPlainMessage(this, "That value is not valid.");
        factorEdit->setText("0");
    }
    // Taken before click() moves the position, so it holds the one this step started from.
    lastUpDownPosition = factorUpDown->position();
    return true;
}

void ZoomFactorDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(this);
}

} // namespace cse
