/*
 * Lays out a fixed-size modal about window in its constructor and leaves only placing and focus to
 * the moment it is shown. Texts and icon sit in a framed panel whose children use the panel's
 * coordinates; the OK button belongs to the dialog itself and accepts it.
 */
#include "app/AboutDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/DialogStyle.h"
#include "app/Glyphs.h"
#include "editor/DocumentSession.h"

namespace cse {

namespace {
QLabel* makeLabel(QWidget* parent, const QString& text, QRect place, bool bold, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Bold labels go down from the dialog's 12 pixels to 11 and stay black whatever the palette;
    // the others inherit font and colour.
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

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this, "About", {313, 240}, 12);
    framePanel = new QFrame(this);
    framePanel->setGeometry(8, 8, 297, 161);
    framePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    framePanel->setLineWidth(2);
    iconLabel = new QLabel(framePanel);
    // Relative to the panel at 8, 8, so the icon's box begins at 40, 32 in the dialog.
    iconLabel->setGeometry(32, 24, 33, 33);
    iconLabel->setAlignment(Qt::AlignCenter);
    iconLabel->setPixmap(programPicture(32, devicePixelRatioF()));
    productNameLabel = makeLabel(framePanel, "", {88, 8, 201, 33}, false, true);
    versionLabel = makeLabel(framePanel, "Version: Beta 1", {88, 48, 201, 16}, true, false);
    copyrightLabel =
        makeLabel(framePanel, "Made for the Halbrun level editor by its cross-section team, 2024.",
                  {8, 80, 281, 26}, false, true);
    creditsLabel = makeLabel(framePanel, "Thanks to every level designer who tried the betas.",
                             {8, 104, 281, 16}, false, false);
    commentsLabel =
        makeLabel(framePanel, "Send Comments & complaints to cross-sections@example.org",
                  {8, 128, 185, 26}, true, true);
    okButton = new QPushButton("OK", this);
    okButton->setGeometry(8, 176, 73, 25);
    okButton->setDefault(true);
    QFont bold = okButton->font();
    bold.setBold(true);
    bold.setPixelSize(11);
    okButton->setFont(bold);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    startUp();
}

void AboutDialog::startUp() {
    productNameLabel->setText(QString("Product Name: ") + kAppTitle);
}

// Runs at every showing, so a dialog that was moved opens centred again. With a frame of 313 by
// 240 on an available area of 1920 by 1040 from the origin, its corner lands at 803, 400.
void AboutDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreOnScreen(this);
    okButton->setFocus();
}

} // namespace cse
