#pragma once
#include <QDialog>
#include <QSpinBox>

class QPushButton;

namespace cse {

// The spacing field: whatever is typed is taken, and its value is the text read as an
// integer (0 when it is not one) kept within the range. The text is brought to that value
// whenever it is read and when the field loses the focus, so "99" becomes 50 and an
// emptied field 0 instead of quietly keeping the old spacing.
class SpacingSpinBox : public QSpinBox {
    Q_OBJECT
  public:
    using QSpinBox::QSpinBox;

  protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The grid-spacing dialog: a spin edit from 0 to 50 and an OK button. Created once; the
// spin edit keeps its value between openings.
class GridSpacingDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GridSpacingDialog(QWidget* parent);

    QSpinBox* spacingEdit;
    QPushButton* okButton;

  protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace cse
