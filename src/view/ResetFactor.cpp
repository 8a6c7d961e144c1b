/*
 * Builds a small dialog in which two arrow buttons step an integer tied to an edit box. A click
 * takes over a whole number typed in the box, checks the range, asks the change handler and only
 * then moves the position and writes it to the box. The dialog's handler therefore still sees the
 * old position, which it keeps to tell the next step's direction.
 */
#include "view/ResetFactor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "view/DialogStyle.h"
#include "view/Zoom.h"

TUpDown::TUpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy(buddy), min(min), max(max), position(min) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Up = new QToolButton(this);
    Down = new QToolButton(this);
    Up->setArrowType(Qt::UpArrow);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Up, Down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A click on an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(Up, &QToolButton::clicked, this, [this] { Click(+1); });
    connect(Down, &QToolButton::clicked, this, [this] { Click(-1); });
}

void TUpDown::SetPosition(int p) {
    // Leaves the edit box as it is, so a caller that wants both to agree sets the text too.
    position = std::clamp(p, min, max);
}

void TUpDown::ReadBuddy() {
    bool ok = false;
    const int value = buddy->text().trimmed().toInt(&ok);
    if (ok && value >= min && value <= max) position = value;
}

void TUpDown::Click(int direction) {
    // With 7 typed and the position at 1, an up click goes from 7 to 8; with 2.5 typed, which is
    // no integer, it goes from 1 to 2.
    ReadBuddy();
    const int target = position + direction;
    if (target < min || target > max) return;
    if (OnChanging && !OnChanging()) return;
    position = target;
    buddy->setText(QString::number(position));
}

TResetFactor::TResetFactor(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(this, "Factor", {176, 41}, 11);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setGeometry(88, 8, 81, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    Edit1 = new QLineEdit("0", this);
    Edit1->setGeometry(8, 8, 57, 25);
    UpDown1 = new TUpDown(Edit1, 1, 10, this);
    UpDown1->setGeometry(65, 8, 15, 25);
    UpDown1->OnChanging = [this] { return UpDown1Changing(); };
    setTabOrder(BitBtn1, Edit1);
    FormCreate();
}

void TResetFactor::FormCreate() {
    Edit1->setText("1");
    UpDown1->SetPosition(1);
    LastUpDownPos = UpDown1->Position();
}

bool TResetFactor::UpDown1Changing() {
    const std::optional<double> read = TextToFloat(Edit1->text().toStdString());
    if (read) {
        float value = static_cast<float>(*read);
        // The direction of the previous step, not of this one: the position has not moved
        // yet. The control then writes its own position over this text.
        const int step = UpDown1->Position() - LastUpDownPos < 0 ? -1 : 1;
        value += step * 0.5f;
        Edit1->setText(QString::fromStdString(FloatText(value)));
    } else {
        ShowPlainMessage(this, "That value is not valid.");
        Edit1->setText("0");
    }
    // Taken before Click moves the position: after a step from 3 to 4, the next request compares 4
    // with 3.
    LastUpDownPos = UpDown1->Position();
    return true;
}

void TResetFactor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}
