/*
 * Builds the about window once, in the constructor: a sunken panel with an icon and text labels at
 * fixed pixel places, and below it an OK button that closes the dialog. The product name label
 * starts empty and is filled from the application title as the last step. Each showing centres the
 * window again and gives the button the keyboard focus. The widgets all have parents, so Qt
 * deletes them with the dialog.
 */
#include "app/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/Glyphs.h"
#include "app/core/State.h"
#include "view/DialogStyle.h"

namespace {
QLabel* MakeLabel(QWidget* parent, const QString& text, QRect place, bool bold, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // font() hands out a copy, so the new weight and size reach the label only through setFont.
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(11);
        label->setFont(font);
        label->setStyleSheet("color: black");
    }
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(this, "About", {313, 240}, 12);
    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 8, 297, 161);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(32, 24, 33, 33);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setPixmap(ProgramPicture(32));
    ProductName = MakeLabel(Panel1, "", {88, 8, 201, 33}, false, true);
    Version = MakeLabel(Panel1, "Version: Beta 1", {88, 48, 201, 16}, true, false);
    Copyright =
        MakeLabel(Panel1, "Made for the Halbrun level editor by its cross-section team, 2024.",
                  {8, 80, 281, 26}, false, true);
    Label1 = MakeLabel(Panel1, "Thanks to every level designer who tried the betas.",
                       {8, 104, 281, 16}, false, false);
    Comments = MakeLabel(Panel1, "Send Comments & complaints to cross-sections@example.org",
                         {8, 128, 185, 26}, true, true);
    OKButton = new QPushButton("OK", this);
    OKButton->setGeometry(8, 176, 73, 25);
    OKButton->setDefault(true);
    QFont bold = OKButton->font();
    bold.setBold(true);
    bold.setPixelSize(11);
    OKButton->setFont(bold);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Has to stay after the labels are made, because it writes through the ProductName pointer.
    FormCreate();
}

void TAboutBox::FormCreate() {
    ProductName->setText(QString("Product Name: ") + kAppTitle);
}

void TAboutBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
    OKButton->setFocus();
}
