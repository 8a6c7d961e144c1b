#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The level long-name dialog. It cannot be cancelled: however it closes, the edit box's
// text is the answer.
class TNameForm : public QDialog {
    Q_OBJECT
  public:
    explicit TNameForm(QWidget* parent);

    // Shows `current` in the edit box, waits for the dialog to close, and answers the text.
    QString Ask(const QString& current);

    QLineEdit* EditText;
    QPushButton* BitBtn1;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void BitBtn1Click();
};
